/*
 * Adds up the runs of one stage into counts of which try took each drop, and derives rates from
 * them. Results enter through add, which finds or creates the step for a drop's script line; the
 * rates are computed from the counters on demand, so they can be read between runs.
 */
#include "tools/child/DropTally.hpp"

#include <algorithm>

namespace child {

double StepTally::share(int tries) const {
    // The cast keeps the fraction: 15 first tries out of 20 give 0.75, not 0.
    return reached == 0 ? 0 : static_cast<double>(byTry[static_cast<std::size_t>(tries)]) / reached;
}

double StepTally::firstTryRate() const {
    return share(1);
}

DropTally::DropTally(std::string scriptName, std::string shownName)
    : m_scriptName(std::move(scriptName)), m_shownName(std::move(shownName)) {}

// The reference holds only until the next insertion, which may move the vector's elements.
StepTally& DropTally::stepAt(const cc::AimedDrop& drop) {
    const auto at = std::lower_bound(m_steps.begin(), m_steps.end(), drop.line,
                                     [](const StepTally& s, int line) { return s.line < line; });
    if (at != m_steps.end() && at->line == drop.line) return *at;
    StepTally step;
    step.line = drop.line;
    step.drag = drop.drag;
    return *m_steps.insert(at, step);
}

void DropTally::add(const StageRunResult& run) {
    ++m_runs;
    bool withinNoisyTries = run.finished;
    for (const cc::AimedDrop& drop : run.drops) {
        StepTally& step = stepAt(drop);
        ++step.reached;
        ++step.byTry[static_cast<std::size_t>(drop.tries)];
        // One drop not taken, or taken only by the exact drag, keeps the whole run out of
        // m_finished, even if the script reached its end.
        if (drop.tries == 0 || drop.tries > cc::AimedDrop::kNoisyTries) withinNoisyTries = false;
    }
    if (withinNoisyTries) ++m_finished;
    if (!run.failure.empty()) {
        std::string what = run.failure;
        if (what.rfind(m_scriptName, 0) == 0) what.replace(0, m_scriptName.size(), m_shownName);
        ++m_failures[what];
    }
}

double DropTally::finishedShare() const {
    return m_runs == 0 ? 0 : static_cast<double>(m_finished) / m_runs;
}

double DropTally::meanFirstTryRate() const {
    if (m_steps.empty()) return 0;
    double sum = 0;
    // Steps with 10 of 10 and 1 of 2 first tries average 0.75, not 11/12.
    for (const StepTally& s : m_steps) sum += s.firstTryRate();
    return sum / static_cast<double>(m_steps.size());
}

// On a tie the earliest line wins. The pointer is into m_steps, so a later add may invalidate it.
const StepTally* DropTally::lowestStep() const {
    const auto at = std::min_element(
        m_steps.begin(), m_steps.end(),
        [](const StepTally& a, const StepTally& b) { return a.firstTryRate() < b.firstTryRate(); });
    return at == m_steps.end() ? nullptr : &*at;
}

int DropTally::drops() const {
    int n = 0;
    for (const StepTally& s : m_steps) n += s.reached;
    return n;
}

int DropTally::firstTries() const {
    int n = 0;
    for (const StepTally& s : m_steps) n += s.byTry[1];
    return n;
}

}  // namespace child
