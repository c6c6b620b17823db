// Plays each stage's script again and again with a young child's hand
// (--child-aim): RUNS runs a stage at each sigma, seeds 1..RUNS, each a
// headless run of its own in this process. Prints, for each stage and
// sigma, every waited-on drop's first-try rate and the share of runs that
// ended with every drop taken within the four noisy tries; then a summary
// and the ten hardest drops at each sigma. Exits 1 below the goal: every
// drop taken on the first try in at least 95 % of the runs at 6 mm, and at
// least 99 % of each stage's runs finished within four tries a drop at 8 mm
// (each goal judged when its sigma is measured).
//
//     cc_child [RUNS (400)] [--sigmas 6,8]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runner/DecimalNumber.hpp"
#include "tools/child/DropTally.hpp"
#include "tools/child/StageRun.hpp"

namespace {

// Each goal belongs to one sigma and is matched by exact equality, so a measurement at 6.5 mm is
// judged by neither.
constexpr double kFirstTryGoal = 0.95, kFirstTryGoalMm = 6;
constexpr double kFinishedGoal = 0.99, kFinishedGoalMm = 8;

// The defaults measure at both goal sigmas, so a run without arguments judges both goals.
struct Arguments {
    int runs = 400;
    std::vector<double> sigmas = {6, 8};
};

// Returns nothing on the first argument it cannot use, and main then prints the usage. A later
// count or list replaces an earlier one. A --sigmas at the very end, with no list after it, is
// tried as a count instead.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sigmas" && i + 1 < argc) {
            // The given list replaces the default sigmas rather than adding to them.
            a.sigmas.clear();
            std::istringstream list(argv[++i]);
            // getline yields no item after a trailing comma, so "6,8," reads as 6 and 8, while
            // "6,,8" hands an empty item to parseDecimal.
            for (std::string item; std::getline(list, item, ',');) {
                const std::optional<double> mm = cc::parseDecimal(item);
                if (!mm || *mm <= 0 || *mm > 30) return std::nullopt;
                a.sigmas.push_back(*mm);
            }
            // An empty list argument never enters the loop, and without this check the program
            // would measure nothing.
            if (a.sigmas.empty()) return std::nullopt;
        } else if (const std::optional<int> n = cc::parseCount(arg); n && *n >= 1) {
            a.runs = *n;
        } else {
            return std::nullopt;
        }
    }
    return a;
}

// All the runs of one stage at one sigma. The summary and the goals pick their entries by sigmaMm.
struct Measured {
    child::Stage stage;
    double sigmaMm = 0;
    child::DropTally tally;
};

double percent(double share) {
    return 100 * share;
}

void printStage(const Measured& m, double seconds) {
    const child::DropTally& t = m.tally;
    std::printf("\n%s at %g mm: %d runs in %.1f s, %.1f%% finished within %d tries a drop\n",
                m.stage.name.c_str(), m.sigmaMm, t.runs(), seconds, percent(t.finishedShare()),
                cc::AimedDrop::kNoisyTries);
    std::printf("  line  first try  tries 2-4  exact only  not taken  drop\n");
    for (const child::StepTally& s : t.steps()) {
        // Tries 2 to 4 are written out here and in the heading; both must follow if kNoisyTries
        // changes.
        const double retried = s.share(2) + s.share(3) + s.share(4);
        // The columns are shares of the drop's tally except "not taken", which prints the plain
        // count in byTry[0].
        std::printf("  %4d  %8.1f%%  %8.1f%%  %9.1f%%  %9d  %s\n", s.line,
                    percent(s.firstTryRate()), percent(retried),
                    percent(s.share(cc::AimedDrop::kExactOnly)), s.byTry[0], s.drag.c_str());
    }
    for (const auto& [what, count] : t.failures())
        std::printf("  failed %d x: %s\n", count, what.c_str());
}

void printSummary(const std::vector<Measured>& all, const std::vector<double>& sigmas) {
    std::printf("\n| sigma | stage | mean first try | lowest drop | finished within %d tries |\n",
                cc::AimedDrop::kNoisyTries);
    std::printf("|---|---|---|---|---|\n");
    for (const double sigma : sigmas) {
        // Summed over the stages so that the last row weighs each drop alike. Stages with 90 of
        // 100 and 10 of 10 first tries give 100 of 110, or 90.9 %, not the 95 % that averaging the
        // two rates would.
        int drops = 0, firsts = 0;
        for (const Measured& m : all) {
            // Exact comparison of doubles works here because main copies sigmaMm from this same
            // list.
            if (m.sigmaMm != sigma) continue;
            const child::StepTally* low = m.tally.lowestStep();
            std::printf("| %g mm | %s | %.1f%% | %.1f%% (line %d, %s) | %.1f%% |\n", sigma,
                        m.stage.name.c_str(), percent(m.tally.meanFirstTryRate()),
                        low ? percent(low->firstTryRate()) : 0.0, low ? low->line : 0,
                        low ? low->drag.c_str() : "-", percent(m.tally.finishedShare()));
            drops += m.tally.drops();
            firsts += m.tally.firstTries();
        }
        std::printf("| %g mm | every drop | %.1f%% first try (%d of %d) | | |\n", sigma,
                    percent(drops == 0 ? 0 : static_cast<double>(firsts) / drops), firsts, drops);
    }
    for (const double sigma : sigmas) {
        // Points into the tallies held by all, which stays unchanged while this prints; copying
        // the steps is not needed.
        std::vector<std::pair<const child::StepTally*, const Measured*>> steps;
        for (const Measured& m : all)
            if (m.sigmaMm == sigma)
                for (const child::StepTally& s : m.tally.steps()) steps.emplace_back(&s, &m);
        // Lowest rate first. The stable sort leaves drops with equal rates in stage and step
        // order, so the list does not shuffle between equal results.
        std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) {
            return a.first->firstTryRate() < b.first->firstTryRate();
        });
        std::printf("\nthe ten hardest drops at %g mm (first try, taken only exactly):\n", sigma);
        for (std::size_t i = 0; i < steps.size() && i < 10; ++i) {
            const child::StepTally& s = *steps[i].first;
            std::printf("  %5.1f%%  %4.1f%%  %s.txt:%d %s\n", percent(s.firstTryRate()),
                        percent(s.share(cc::AimedDrop::kExactOnly)),
                        steps[i].second->stage.name.c_str(), s.line, s.drag.c_str());
        }
    }
}

// True when every goal whose sigma was measured is met.
bool judgeGoals(const std::vector<Measured>& all) {
    // Only ever turned to false, with no early return, so every shortfall is printed and not just
    // the first.
    bool met = true;
    for (const Measured& m : all) {
        if (m.sigmaMm == kFirstTryGoalMm) {
            for (const child::StepTally& s : m.tally.steps()) {
                // Reaching the goal exactly is enough: 380 first tries of 400 are 95 % and pass,
                // 379 are 94.75 % and are reported.
                if (s.firstTryRate() >= kFirstTryGoal) continue;
                std::printf(
                    "below the goal: %s.txt:%d %s taken on the first try in %.1f%% at %g "
                    "mm (goal %.0f%%)\n",
                    m.stage.name.c_str(), s.line, s.drag.c_str(), percent(s.firstTryRate()),
                    m.sigmaMm, percent(kFirstTryGoal));
                met = false;
            }
        }
        // Judged for the stage as a whole, not drop by drop: of 400 runs 396 must finish, as 395
        // are 98.75 %.
        if (m.sigmaMm == kFinishedGoalMm && m.tally.finishedShare() < kFinishedGoal) {
            std::printf(
                "below the goal: %s finished within %d tries a drop in %.1f%% of its runs "
                "at %g mm (goal %.0f%%)\n",
                m.stage.name.c_str(), cc::AimedDrop::kNoisyTries, percent(m.tally.finishedShare()),
                m.sigmaMm, percent(kFinishedGoal));
            met = false;
        }
    }
    return met;
}

}  // namespace

// Exits 0 when no measured goal is missed, 1 when one is, and 2 for bad arguments or an exception,
// so a script can tell a poor result from a run that did not work.
int main(int argc, char** argv) {
    const std::optional<Arguments> args = parseArguments(argc, argv);
    if (!args) {
        std::fprintf(stderr,
                     "usage: cc_child [RUNS (400)] [--sigmas MM,MM,... (6,8), each above 0 and at "
                     "most 30]\n");
        return 2;
    }
    try {
        const child::StageScripts scripts(CC_SOURCE_DIR);
        std::vector<Measured> all;
        const auto started = std::chrono::steady_clock::now();
        for (const double sigma : args->sigmas) {
            for (const child::Stage& stage : child::stages()) {
                const std::string script = scripts.pathOf(stage);
                // A fresh tally for each pair of stage and sigma, so results at different sigmas
                // never mix.
                Measured m{stage, sigma, child::DropTally(script, stage.name + ".txt")};
                const auto begun = std::chrono::steady_clock::now();
                // The seeds are the same for each stage and sigma, and a larger RUNS keeps the
                // earlier ones and adds more after them.
                for (int seed = 1; seed <= args->runs; ++seed)
                    m.tally.add(child::runStage(CC_SOURCE_DIR, stage, script, sigma,
                                                static_cast<std::uint32_t>(seed)));
                printStage(m,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - begun)
                               .count());
                // Output to a pipe or file is buffered, so without the flush a finished stage
                // might not show until much later in a long measurement.
                std::fflush(stdout);
                // Moved only after printing, since m's contents are gone from here on.
                all.push_back(std::move(m));
            }
        }
        printSummary(all, args->sigmas);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Each entry stands for RUNS runs: three stages at two sigmas with 400 runs would make 6 *
        // 400 = 2400.
        std::printf("\n%zu stage runs in %.1f s (%.3f s a run)\n", all.size() * args->runs, seconds,
                    seconds / static_cast<double>(all.size() * args->runs));
        const bool met = judgeGoals(all);
        // judgeGoals also returns true when it had nothing to judge, as with --sigmas 7. This
        // keeps the last line from saying the goals are met then; the exit status is still 0.
        const bool judged = std::any_of(all.begin(), all.end(), [](const Measured& m) {
            return m.sigmaMm == kFirstTryGoalMm || m.sigmaMm == kFinishedGoalMm;
        });
        std::printf("%s\n", !judged ? "no goal is set at these sigmas"
                            : met   ? "the goals are met"
                                    : "below the goals");
        return met ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cc_child: %s\n", e.what());
        return 2;
    }
}
