#pragma once

#include <memory>
#include <string_view>

#include "platform/analytics/AppInstance.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// Placed in a scene: when it starts, has the analytics SDK check and fix its
// dependencies, and switches collection on once they are available.
//
// The check completes on the SDK's worker thread. The completion touches only
// the SDK, `app` and the engine's log (which is thread-safe). `app` is shared
// with the completion, so a check that finishes after this component is gone
// still writes somewhere valid; the SDK finishes or abandons its checks before
// it is destroyed, and it is destroyed before the engine, so the log outlives
// every completion.
class AnalyticsInit : public cc::Component {
public:
    static constexpr std::string_view typeName = "AnalyticsInit";
    static void reflect(cc::Reflect<AnalyticsInit>&) {}

    // The SDK's default app instance, once the check has passed.
    std::shared_ptr<cc::analytics::AppSlot> app = std::make_shared<cc::analytics::AppSlot>();

protected:
    void start() override;
};

}  // namespace game
