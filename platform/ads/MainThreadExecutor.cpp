/*
 * Queues callables under a mutex and runs them in posting order, outside the lock.
 */
#include "platform/ads/MainThreadExecutor.hpp"

#include <utility>

namespace cc::ads {

void MainThreadExecutor::post(std::function<void()> work) {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

void MainThreadExecutor::runPending() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        // Taking the whole queue at once frees the mutex before the work runs, so that work may
        // itself call post() without deadlocking.
        batch.swap(m_queue);
    }
    for (auto& work : batch) work();
}

void MainThreadExecutor::clear() {
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
}

std::size_t MainThreadExecutor::pending() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace cc::ads
