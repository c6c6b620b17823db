/*
 * Starts a routine on each enable that waits 0.95 seconds and then deactivates the object it sits
 * on.
 */
#include "services/ads/DisableAdUi.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

void DisableAdUi::onEnable() {
    startRoutine("disableui");
}

cc::Routine DisableAdUi::disableui() {
    co_await cc::seconds(0.95);
    object().setActive(false);
}

void DisableAdUi::reflect(cc::Reflect<DisableAdUi>& r) {
    r.operation("disableui", &DisableAdUi::disableui);
}

}  // namespace game
