#pragma once

#include <atomic>
#include <string>

namespace cc::analytics {

// The SDK's app instance: the configuration events are sent under. The SDK
// owns its default one for as long as the SDK lives.
struct AppInstance {
    std::string name;
};

// Holds which app instance a caller was given. Written from the SDK's worker
// thread and read from the main thread, hence atomic.
class AppSlot {
public:
    void store(const AppInstance& app) { m_app.store(&app, std::memory_order_release); }
    [[nodiscard]] const AppInstance* load() const { return m_app.load(std::memory_order_acquire); }

private:
    std::atomic<const AppInstance*> m_app{nullptr};
};

}  // namespace cc::analytics
