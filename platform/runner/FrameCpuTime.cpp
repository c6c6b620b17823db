/*
 * Keeps a ring of readings of the process's CPU clock, one a frame, and averages the time between
 * the oldest and newest in use.
 */
#include "platform/runner/FrameCpuTime.hpp"

#include <algorithm>
#include <ctime>

namespace cc {

namespace {

double processCpuSeconds() {
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

void FrameCpuTime::afterFrame() {
    m_seconds[m_taken % m_seconds.size()] = processCpuSeconds();
    ++m_taken;
}

std::size_t FrameCpuTime::frames() const {
    return m_taken < 2 ? 0 : std::min(m_taken - 1, kFrames);
}

double FrameCpuTime::msPerFrame() const {
    const std::size_t n = frames();
    if (n == 0) return 0;
    const double last = m_seconds[(m_taken - 1) % m_seconds.size()];
    // 300 frames need 301 readings: with m_taken at 302, last is in slot 301 % 301 = 0 and first
    // in slot 1.
    const double first = m_seconds[(m_taken - 1 - n) % m_seconds.size()];
    return (last - first) * 1000.0 / static_cast<double>(n);
}

}  // namespace cc
