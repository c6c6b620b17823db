#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/runner/ScriptPlayer.hpp"
#include "tools/child/StageRun.hpp"

namespace child {

// One aimed drop of a stage script over many runs.
struct StepTally {
    int line = 0;
    std::string drag;
    int reached = 0;  // runs that came to it
    // Runs by the try that took it: [0] not taken (the run failed there),
    // [1..4] the noisy tries, [5] only the exact drag after them.
    std::array<int, cc::AimedDrop::kExactOnly + 1> byTry{};

    [[nodiscard]] double firstTryRate() const;
    [[nodiscard]] double share(int tries) const;
};

// The runs of one stage at one sigma.
class DropTally {
public:
    // `scriptName` is replaced by `shownName` in the failures.
    DropTally(std::string scriptName, std::string shownName);

    void add(const StageRunResult& run);

    [[nodiscard]] int runs() const { return m_runs; }
    // Runs that ended with every drop taken within the noisy tries.
    [[nodiscard]] double finishedShare() const;
    [[nodiscard]] const std::vector<StepTally>& steps() const { return m_steps; }
    // Over its steps, each weighing the same.
    [[nodiscard]] double meanFirstTryRate() const;
    // Null when there are no steps.
    [[nodiscard]] const StepTally* lowestStep() const;
    // Over every drop of every run.
    [[nodiscard]] int drops() const;
    [[nodiscard]] int firstTries() const;
    // Failures of the runs, by what failed.
    [[nodiscard]] const std::map<std::string, int>& failures() const { return m_failures; }

private:
    StepTally& stepAt(const cc::AimedDrop& drop);

    std::string m_scriptName, m_shownName;
    int m_runs = 0;
    int m_finished = 0;
    std::vector<StepTally> m_steps;  // in the order of the script
    std::map<std::string, int> m_failures;
};

}  // namespace child
