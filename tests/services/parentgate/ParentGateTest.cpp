#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/app/Random.hpp"
#include "platform/render/Camera.hpp"
#include "services/parentgate/GateEntry.hpp"
#include "services/parentgate/GateQuestion.hpp"
#include "services/parentgate/GateWaitNote.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

using game::GateQuestion;
using game::ParentGate;

TEST(GateQuestion, NumbersInWords) {
    struct Case {
        int n;
        const char* words;
    };
    for (const Case& c :
         {Case{10, "ten"}, Case{13, "thirteen"}, Case{19, "nineteen"}, Case{20, "twenty"},
          Case{21, "twenty-one"}, Case{52, "fifty-two"}, Case{77, "seventy-seven"},
          Case{99, "ninety-nine"}, Case{9, "9"}, Case{100, "100"}})
        EXPECT_EQ(game::numberInWords(c.n), c.words) << c.n;
    EXPECT_EQ((GateQuestion{52}).text(), "Type the number fifty-two");
}

// Many draws in a row, as a long session would ask: every question is
// another than the one before, every two-digit number comes up, and a child
// who always types the same number passes about one time in ninety.
TEST(GateQuestion, EveryDrawIsFreshAndAGuessPassesOneTimeInNinety) {
    cc::Random random(11);
    int previous = 0;
    std::set<int> asked;
    constexpr int kDraws = 18000;
    int guessedRight = 0;
    for (int i = 0; i < kDraws; ++i) {
        const GateQuestion q = game::drawGateQuestion(random, previous);
        ASSERT_NE(q.number, previous);
        ASSERT_GE(q.number, 10);
        ASSERT_LE(q.number, 99);
        if (q.number == 52) ++guessedRight;
        asked.insert(q.number);
        previous = q.number;
    }
    EXPECT_EQ(asked.size(), 90u) << "every number of the range comes up";
    // 200 expected; the band is five standard deviations either side.
    EXPECT_GT(guessedRight, 130);
    EXPECT_LT(guessedRight, 270);
}

TEST(GateQuestion, TheSameSeedAsksTheSameQuestions) {
    cc::Random a(3), b(3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(game::drawGateQuestion(a, 0).number, game::drawGateQuestion(b, 0).number);
}

// Two launches without --seed throw other dice: the seeds from the system
// differ, so the launches' first few questions do too.
TEST(GateQuestion, SeedsFromTheSystemDiffer) {
    const std::uint32_t first = cc::entropySeed(), second = cc::entropySeed();
    EXPECT_NE(first, second);
    cc::Random a(first), b(second);
    std::vector<int> x, y;
    for (int i = 0; i < 5; ++i) {
        x.push_back(game::drawGateQuestion(a, x.empty() ? 0 : x.back()).number);
        y.push_back(game::drawGateQuestion(b, y.empty() ? 0 : y.back()).number);
    }
    EXPECT_NE(x, y);
}

// Keys as the pad sends them: digits, '<' the delete key.
TEST(GateEntry, TypedDigitsStopAtTwoAndTheDeleteKeyTakesTheLastBack) {
    struct Case {
        const char* keys;
        const char* digits;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"", "", std::nullopt},     {"5", "5", 5},           {"59", "59", 59},
        {"591", "59", 59},          {"5917", "59", 59},      {"59<", "5", 5},
        {"59<<", "", std::nullopt}, {"<", "", std::nullopt}, {"5<<9", "9", 9},
        {"591<3", "53", 53},        {"07", "07", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        game::GateEntry entry;
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '<')
                entry.erase();
            else
                entry.type(*k - '0');
        }
        EXPECT_EQ(entry.digits(), c.digits);
        EXPECT_EQ(entry.number(), c.number);
    }
    game::GateEntry entry;
    EXPECT_FALSE(entry.type(10));
    EXPECT_FALSE(entry.type(-1));
    EXPECT_FALSE(entry.erase());
    EXPECT_TRUE(entry.empty());
}

class ParentGateTest : public frameTest::GameEngine, public testing::Test {
protected:
    static constexpr const char* kUrl = "https://apps.example.org/store/apps/details?id=x";

    ParentGateTest() { engine.graph().create("Main Camera").add<cc::Camera>(); }

    ParentGate& ask(const std::string& url = kUrl) {
        ParentGate::ask(engine, url, [this] { ++afterwards; });
        ParentGate* gate = ParentGate::open(engine);
        if (!gate) throw std::runtime_error("no gate is up");
        return *gate;
    }
    [[nodiscard]] static int wrongAnswer(const ParentGate& gate) {
        const int n = gate.question().number;
        return n == GateQuestion::kHighest ? GateQuestion::kLowest : n + 1;
    }
    // Past any lock a case before left.
    void unlocked() {
        seconds(ParentGate::kLockSeconds + 0.5);
        ASSERT_FALSE(ParentGate::isLocked(engine));
    }
    [[nodiscard]] const std::vector<std::string>& opened() {
        return engine.app().recordingUrlOpener()->opened();
    }

    int afterwards = 0;
};

// However the panel goes, it goes at once and the caller hears of it once;
// only the right answer opens the address, once, through the checked opener.
TEST_F(ParentGateTest, EachWayOutOfThePanel) {
    enum class Way { Right, Wrong, Close, BackKey };
    struct Case {
        const char* name;
        Way way;
        std::size_t opens;
        const char* line;
    };
    const Case cases[] = {
        {"right answer", Way::Right, 1, "ParentGate: the right answer"},
        {"wrong answer", Way::Wrong, 0, nullptr},
        {"close button", Way::Close, 0, "ParentGate: closed; nothing opened"},
        {"back key", Way::BackKey, 0, "ParentGate: closed by the back key; nothing opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlocked();
        const std::size_t openedBefore = opened().size();
        afterwards = 0;
        ParentGate& gate = ask();
        EXPECT_TRUE(engine.log().contains("ParentGate: " + gate.question().text()));
        const int wrong = wrongAnswer(gate);
        switch (c.way) {
            case Way::Right:
                typeOnGate(gate.question().number);
                break;
            case Way::Wrong:
                typeOnGate(wrong);
                break;
            case Way::Close:
                tapOnCanvas("GateClose");
                break;
            case Way::BackKey:
                engine.input().backKey(true);
                frames(3);
                EXPECT_TRUE(ParentGate::isOpen(engine)) << "it goes when the key is let go";
                engine.input().backKey(false);
                engine.step();
                break;
        }
        EXPECT_FALSE(ParentGate::isOpen(engine));
        EXPECT_EQ(afterwards, 1);
        ASSERT_EQ(opened().size(), openedBefore + c.opens);
        if (c.opens) {
            EXPECT_EQ(opened().back(), kUrl);
        }
        const std::string line =
            c.line ? c.line
                   : "ParentGate: the wrong answer " + std::to_string(wrong) + "; nothing opened";
        EXPECT_TRUE(engine.log().contains(line)) << line;
        frames(2);
        EXPECT_TRUE(engine.graph().findAll(ParentGate::kObjectName).empty());
        EXPECT_EQ(afterwards, 1) << "once only";
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(ParentGateTest, ARefusedAddressOpensNothingEvenOnTheRightAnswer) {
    ParentGate& gate = ask("javascript:alert(1)");
    typeOnGate(gate.question().number);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(afterwards, 1);
}

TEST_F(ParentGateTest, EveryOpeningAsksANewQuestion) {
    int previous = 0;
    for (int i = 0; i < 30; ++i) {
        ParentGate& gate = ask();
        EXPECT_NE(gate.question().number, previous);
        previous = gate.question().number;
        gate.close();
        engine.step();
    }
}

TEST_F(ParentGateTest, APressBesideTheButtonsAndASecondAskChangeNothing) {
    ParentGate& gate = ask();
    const int number = gate.question().number;
    tap({-6.5f, 4.5f, 0});  // the shade
    tap({0, 2, 0});         // the panel, between the lines
    ParentGate::ask(engine, "https://other.example/", [this] { afterwards += 10; });
    ASSERT_TRUE(ParentGate::isOpen(engine));
    EXPECT_EQ(ParentGate::open(engine)->question().number, number);
    EXPECT_EQ(ParentGate::open(engine)->url(), kUrl);
    EXPECT_EQ(afterwards, 0);
    EXPECT_TRUE(opened().empty());
}

TEST_F(ParentGateTest, TheCallerGoneBeforeTheAnswerIsOneErrorLineAndNothingElse) {
    cc::GameObject& caller = engine.graph().create("Caller");
    const cc::ObjectRef ref(caller);
    ParentGate::ask(engine, kUrl, [ref] { ref->setActive(false); });
    caller.destroy();
    engine.step();
    ParentGate& gate = *ParentGate::open(engine);
    typeOnGate(gate.question().number);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_FALSE(ParentGate::isOpen(engine));
}

// A scene change takes the panel with the scene; the next scene starts clean.
TEST_F(ParentGateTest, ASceneChangeTakesThePanelAway) {
    useBuildList();
    ask();
    engine.scenes().load(1);
    engine.step();
    EXPECT_FALSE(ParentGate::isOpen(engine));
    EXPECT_EQ(afterwards, 0);
    EXPECT_TRUE(opened().empty());
}

// The pad, key by key. In the keys, 'a' and 'b' are the answer's digits,
// 'x' a digit other than 'b', '<' the delete key and '!' OK.
TEST_F(ParentGateTest, ThePadTypesDeletesAndAnswersOnOk) {
    enum class Outcome { StillUp, Right, Wrong };
    struct Case {
        const char* keys;
        const char* shown;  // in the box before the last key, in the same letters
        Outcome outcome;
    };
    const Case cases[] = {
        {"!", "", Outcome::StillUp},    // OK with nothing typed is no try
        {"<<!", "", Outcome::StillUp},  // nor is a delete with nothing to take
        {"ab!", "ab", Outcome::Right},
        {"ax<b!", "ab", Outcome::Right},  // a slip taken back
        {"abx!", "ab", Outcome::Right},   // a third digit changes nothing
        {"abxxxx!", "ab", Outcome::Right},
        {"a!", "a", Outcome::Wrong},  // one digit is an answer, and a wrong one
        {"ax!", "ax", Outcome::Wrong},
        {"axb<!", "a", Outcome::Wrong},  // the ignored third digit is not what goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        unlocked();
        const std::size_t openedBefore = opened().size();
        afterwards = 0;
        ParentGate& gate = ask();
        const std::string answer = std::to_string(gate.question().number);
        const char other = answer[1] == '9' ? '0' : static_cast<char>(answer[1] + 1);
        const auto digitOf = [&](char k) {
            return k == 'a' ? answer[0] : k == 'b' ? answer[1] : other;
        };
        std::string shown;
        for (const char* k = c.shown; *k; ++k) shown += digitOf(*k);
        for (const char* k = c.keys; *k; ++k) {
            if (k[1] == '\0') {
                EXPECT_EQ(engine.find("GateEntry").component<cc::Text>().text, shown);
                EXPECT_EQ(gate.entry().digits(), shown);
            }
            if (*k == '<')
                tapOnCanvas("GateDelete");
            else if (*k == '!')
                tapOnCanvas("GateOk");
            else
                tapOnCanvas(std::string("GateKey") + digitOf(*k));
        }
        EXPECT_EQ(ParentGate::isOpen(engine), c.outcome == Outcome::StillUp);
        EXPECT_EQ(opened().size(), openedBefore + (c.outcome == Outcome::Right ? 1 : 0));
        EXPECT_EQ(ParentGate::isLocked(engine), c.outcome == Outcome::Wrong);
        if (c.outcome == Outcome::StillUp) {
            EXPECT_EQ(afterwards, 0);
            tapOnCanvas("GateClose");
        }
        EXPECT_EQ(afterwards, 1);
    }
}

// A wrong answer locks the gate for 10 s of game time: a gated button
// pressed meanwhile shows no panel and opens nothing, and its caller goes on
// at once as if the panel had been closed. The other ways out lock nothing.
TEST_F(ParentGateTest, AWrongAnswerLocksTheGateForTenSeconds) {
    enum class Way { Right, Wrong, Close };
    struct Case {
        const char* name;
        Way way;
        double secondsLater;
        bool panelShows;
    };
    const Case cases[] = {
        {"right, at once", Way::Right, 0, true},
        {"closed, at once", Way::Close, 0, true},
        {"wrong, at once", Way::Wrong, 0, false},
        {"wrong, 5 s later", Way::Wrong, 5, false},
        {"wrong, 9.9 s later", Way::Wrong, 9.9, false},
        {"wrong, 10.1 s later", Way::Wrong, 10.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlocked();
        ParentGate& gate = ask();
        switch (c.way) {
            case Way::Right:
                typeOnGate(gate.question().number);
                break;
            case Way::Wrong:
                typeOnGate(wrongAnswer(gate));
                EXPECT_TRUE(engine.log().contains("ParentGate: locked for 10 s"));
                break;
            case Way::Close:
                tapOnCanvas("GateClose");
                break;
        }
        seconds(c.secondsLater);
        const std::size_t openedBefore = opened().size();
        const std::size_t lockedLines =
            engine.log().count("ParentGate: locked after a wrong answer; nothing opened");
        afterwards = 0;
        ParentGate::ask(engine, kUrl, [this] { ++afterwards; });
        EXPECT_EQ(ParentGate::isOpen(engine), c.panelShows);
        EXPECT_EQ(afterwards, c.panelShows ? 0 : 1);
        EXPECT_EQ(engine.log().count("ParentGate: locked after a wrong answer; nothing opened"),
                  lockedLines + (c.panelShows ? 0 : 1));
        if (c.panelShows) ParentGate::open(engine)->close();
        EXPECT_EQ(opened().size(), openedBefore);
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// A new scene does not lift the lock: the menu's star and the end dialog's
// are the same gate.
TEST_F(ParentGateTest, TheLockHoldsAcrossASceneChange) {
    useBuildList();
    typeOnGate(wrongAnswer(ask()));
    engine.scenes().load(1);
    engine.step();
    ParentGate::ask(engine, kUrl);
    EXPECT_FALSE(ParentGate::isOpen(engine));
    seconds(ParentGate::kLockSeconds);
    ParentGate::ask(engine, kUrl);
    EXPECT_TRUE(ParentGate::isOpen(engine));
}

// A press during the lock shows a short note, and a press again keeps it up.
TEST_F(ParentGateTest, APressDuringTheLockSaysWaitAMomentBriefly) {
    typeOnGate(wrongAnswer(ask()));
    const auto noteUp = [this] {
        return engine.graph().find(game::GateWaitNote::kObjectName) != nullptr;
    };
    EXPECT_FALSE(noteUp()) << "not for the wrong answer itself";
    ParentGate::ask(engine, kUrl);
    engine.step();
    EXPECT_TRUE(noteUp());
    EXPECT_EQ(engine.find("GateWaitText").component<cc::Text>().text, "Wait a moment");
    seconds(1);
    ParentGate::ask(engine, kUrl);
    seconds(1);
    EXPECT_TRUE(noteUp()) << "the second press showed it for another while";
    seconds(1);
    EXPECT_FALSE(noteUp());
    EXPECT_TRUE(engine.graph().findAll(game::GateWaitNote::kObjectName).empty());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace
