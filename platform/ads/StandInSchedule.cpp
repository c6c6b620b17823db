/*
 * Keeps a list of delayed calls and, when its clock is moved forward, runs those that have come
 * due, earliest first.
 */
#include "platform/ads/StandInSchedule.hpp"

#include <algorithm>
#include <utility>

namespace cc::ads {

void StandInSchedule::after(double seconds, std::function<void()> call) {
    m_calls.push_back({m_now + seconds, m_seq++, std::move(call)});
}

void StandInSchedule::advance(double seconds) {
    m_now += seconds;
    const std::uint64_t barrier = m_seq;
    for (;;) {
        auto due = m_calls.end();
        for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
            // The slack absorbs rounding from adding up many small frame times.
            if (it->seq >= barrier || it->due > m_now + 1e-9) continue;
            if (due == m_calls.end() || it->due < due->due ||
                (it->due == due->due && it->seq < due->seq))
                due = it;
        }
        if (due == m_calls.end()) return;
        // Moved out and erased before it runs, because the call may change the list and so
        // invalidate the iterator.
        std::function<void()> call = std::move(due->call);
        m_calls.erase(due);
        call();
    }
}

}  // namespace cc::ads
