#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace cc::ads {

// Work handed over from an SDK's own threads, run on the main thread when the
// frame pumps it. post() is safe from any thread; runPending() is the main
// thread's alone.
class MainThreadExecutor {
public:
    void post(std::function<void()> work);
    // Runs what was posted before this call; work posted while running waits
    // for the next pump, so a frame never chases its own tail.
    void runPending();
    [[nodiscard]] std::size_t pending() const;
    // Drops what waits (the receiver is going).
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
};

}  // namespace cc::ads
