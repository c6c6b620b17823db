#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/app/Random.hpp"
#include "platform/render/Camera.hpp"
#include "services/parentgate/GateQuestion.hpp"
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
         {Case{21, "twenty-one"}, Case{30, "thirty"}, Case{52, "fifty-two"},
          Case{77, "seventy-seven"}, Case{99, "ninety-nine"}, Case{7, "7"}, Case{100, "100"}})
        EXPECT_EQ(game::numberInWords(c.n), c.words) << c.n;
    EXPECT_EQ((GateQuestion{52, {}}).text(), "Press the number fifty-two");
}

// Many draws in a row, as a long session would ask: every question is
// another than the one before, with one right numeral among four distinct
// ones of the range, and the swapped digits among the others where they
// make another number of the range.
TEST(GateQuestion, EveryDrawIsFreshWithOneRightAnswerAmongFour) {
    cc::Random random(11);
    int previous = 0;
    std::set<int> asked;
    std::set<int> rightSlots;
    for (int i = 0; i < 2000; ++i) {
        const GateQuestion q = game::drawGateQuestion(random, previous);
        SCOPED_TRACE(q.number);
        EXPECT_NE(q.number, previous);
        EXPECT_GE(q.number, GateQuestion::kLowest);
        EXPECT_LE(q.number, GateQuestion::kHighest);
        EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.number), 1);
        const std::set<int> distinct(q.answers.begin(), q.answers.end());
        EXPECT_EQ(distinct.size(), 4u);
        for (int a : q.answers) EXPECT_TRUE(a >= 21 && a <= 99) << a;
        const int swapped = (q.number % 10) * 10 + q.number / 10;
        if (swapped != q.number && swapped >= 21) {
            EXPECT_EQ(distinct.count(swapped), 1u) << "swapped digits " << swapped;
        }
        rightSlots.insert(static_cast<int>(std::find(q.answers.begin(), q.answers.end(), q.number) -
                                           q.answers.begin()));
        asked.insert(q.number);
        previous = q.number;
    }
    EXPECT_EQ(rightSlots.size(), 4u) << "the right answer stands in every place";
    EXPECT_EQ(asked.size(), 79u) << "every number of the range comes up";
}

TEST(GateQuestion, TheSameSeedAsksTheSameQuestions) {
    cc::Random a(3), b(3);
    for (int i = 0; i < 20; ++i) {
        const GateQuestion x = game::drawGateQuestion(a, 0), y = game::drawGateQuestion(b, 0);
        EXPECT_EQ(x.number, y.number);
        EXPECT_EQ(x.answers, y.answers);
    }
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
    [[nodiscard]] std::string answerName(int number) const {
        return "GateAnswer" + std::to_string(number);
    }
    [[nodiscard]] int wrongAnswer(const ParentGate& gate) const {
        for (int a : gate.question().answers)
            if (a != gate.question().number) return a;
        return 0;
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
        const std::size_t openedBefore = opened().size();
        afterwards = 0;
        ParentGate& gate = ask();
        EXPECT_TRUE(engine.log().contains("ParentGate: " + gate.question().text()));
        const int wrong = wrongAnswer(gate);
        switch (c.way) {
            case Way::Right:
                tapOnCanvas(answerName(gate.question().number));
                break;
            case Way::Wrong:
                tapOnCanvas(answerName(wrong));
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
    tapOnCanvas(answerName(gate.question().number));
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
    tapOnCanvas(answerName(gate.question().number));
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

}  // namespace
