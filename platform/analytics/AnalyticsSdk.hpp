#pragma once

#include <functional>
#include <string_view>

#include "platform/analytics/AnalyticsEvent.hpp"
#include "platform/analytics/AppInstance.hpp"
#include "platform/analytics/DependencyStatus.hpp"

namespace cc::analytics {

// What the game needs of an app-analytics SDK. The stand-in implements it;
// a binding to a real service would too, and nothing above would change.
class Sdk {
public:
    Sdk() = default;
    virtual ~Sdk() = default;
    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    // Named in error lines.
    [[nodiscard]] virtual std::string_view name() const = 0;

    // The SDK's own predefined names; the game takes them from here, never
    // spells them itself, so that they match what the service expects.
    [[nodiscard]] virtual std::string_view levelStartEvent() const = 0;
    [[nodiscard]] virtual std::string_view levelEndEvent() const = 0;
    [[nodiscard]] virtual std::string_view levelParameter() const = 0;
    [[nodiscard]] virtual std::string_view levelNameParameter() const = 0;

    // Hands one event over. Fire and forget: the caller never hears back.
    virtual void logEvent(Event event) = 0;

    // Checks (and where it can, repairs) what the SDK needs on the device.
    // Returns at once; `completion` runs later on a worker thread, never on
    // the caller's. An SDK finishes or abandons every completion before it is
    // destroyed, so a completion may rely on what outlives the SDK.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> completion) = 0;

    [[nodiscard]] virtual const AppInstance& defaultApp() const = 0;

    // Events are collected only while this is on. Callable from any thread.
    virtual void setCollectionEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool collectionEnabled() const = 0;
};

}  // namespace cc::analytics
