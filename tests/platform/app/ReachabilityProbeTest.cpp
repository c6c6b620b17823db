/*
 * Checks how the app turns a probe's answers into a reachability state and into log lines. The
 * probe hands back whatever the test last wrote into a variable they share, so a test changes that
 * variable and then asks the app again. Comparing the whole log as a list of strings settles the
 * order, the number and the kind of the lines at once. A state set by hand must win over whatever
 * the probe would answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"

namespace {

using cc::Reachability;
using cc::ReachabilityReading;

// Answers what the test put in `next`.
class ScriptedProbe final : public cc::ReachabilityProbe {
public:
    explicit ScriptedProbe(ReachabilityReading* next) : m_next(next) {}
    ReachabilityReading read() override {
        ++reads;
        return *m_next;
    }
    int reads = 0;

private:
    // Not owned: the variable lives in the test, which changes it between questions.
    ReachabilityReading* m_next;
};

std::vector<std::string> linesOf(cc::Engine& engine) {
    std::vector<std::string> out;
    for (const auto& line : engine.log().lines())
        out.push_back((line.error ? "error: " : "") + line.text);
    return out;
}

// A window's run: the system asked at once and at every question; the log
// says each change once.
TEST(ReachabilityProbe, EachChangeOfTheSystemsAnswerIsOneLine) {
    cc::Engine engine;
    ReachabilityReading next{Reachability::ViaLocalNetwork, ""};
    auto owned = std::make_unique<ScriptedProbe>(&next);
    // Taken before the move, since the app owns the probe afterwards and `owned` is then null.
    ScriptedProbe& probe = *owned;
    engine.app().setReachabilityProbe(std::move(owned));
    EXPECT_EQ(probe.reads, 1) << "asked when installed";

    const struct Step {
        ReachabilityReading answer;
        Reachability seen;
    } steps[] = {
        {{Reachability::ViaLocalNetwork, ""}, Reachability::ViaLocalNetwork},
        {{Reachability::NotReachable, ""}, Reachability::NotReachable},
        {{Reachability::NotReachable, ""}, Reachability::NotReachable},
        {{Reachability::ViaCarrier, ""}, Reachability::ViaCarrier},
        {{Reachability::ViaLocalNetwork, "cannot read /proc/net/route (Permission denied)"},
         Reachability::ViaLocalNetwork},
        {{Reachability::ViaLocalNetwork, "cannot read /proc/net/route (Permission denied)"},
         Reachability::ViaLocalNetwork},
        // Readable again, with the state the guess had: said all the same.
        {{Reachability::ViaLocalNetwork, ""}, Reachability::ViaLocalNetwork},
    };
    for (const Step& s : steps) {
        next = s.answer;
        EXPECT_EQ(engine.app().reachability(), s.seen);
    }
    // One read at the installation and one for each of the seven steps; repeated answers are read
    // too, not skipped.
    EXPECT_EQ(probe.reads, 8);
    // Eight answers make five lines, as the three that repeat the one before add nothing. The
    // problem text counts as part of the answer: the last two changes keep the same state.
    EXPECT_EQ(linesOf(engine),
              (std::vector<std::string>{
                  "reachability: online through the local network",
                  "reachability: offline",
                  "reachability: online through carrier data",
                  "error: reachability: cannot read /proc/net/route (Permission denied); counted "
                  "as online through the local network",
                  "reachability: online through the local network",
              }));
}

// --offline and the tests fix the answer: the system is not asked again.
TEST(ReachabilityProbe, AFixedAnswerDropsTheProbe) {
    cc::Engine engine;
    ReachabilityReading next{Reachability::ViaLocalNetwork, ""};
    engine.app().setReachabilityProbe(std::make_unique<ScriptedProbe>(&next));
    engine.app().setReachability(Reachability::NotReachable);
    EXPECT_EQ(engine.app().reachability(), Reachability::NotReachable);
    // Drops what was logged so far, so that the last check covers only the question that follows.
    engine.log().clear();
    // If the probe were still asked, this answer would show up as the state below.
    next.state = Reachability::ViaCarrier;
    EXPECT_EQ(engine.app().reachability(), Reachability::NotReachable);
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
