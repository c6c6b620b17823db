#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace cc::ads {

// The stand-ins' own clock: calls due after some game time, run when the
// frame advances it. A call scheduled while advancing waits for the next
// advance, even with no latency, so a completion never arrives inside the
// call that asked for it.
class StandInSchedule {
public:
    void after(double seconds, std::function<void()> call);
    void advance(double seconds);
    void clear() { m_calls.clear(); }
    [[nodiscard]] std::size_t pending() const { return m_calls.size(); }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        std::function<void()> call;
    };
    double m_now = 0;
    std::uint64_t m_seq = 0;
    std::vector<Call> m_calls;
};

// Seeded, so that a run fills the same way each time.
class FillDice {
public:
    explicit FillDice(std::uint32_t seed) : m_generator(seed) {}
    [[nodiscard]] bool fills(double rate) {
        const double u = static_cast<double>(m_generator()) / 4294967296.0;
        return u < rate;
    }

private:
    std::mt19937 m_generator;
};

}  // namespace cc::ads
