/*
 * Turns analytics collection on after the SDK's own dependency check passes. With no SDK, or a
 * failed check, it logs one line and collection is not switched on here.
 */
#include "services/analytics/AnalyticsInit.hpp"

#include <string>

#include "platform/analytics/InstalledSdk.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void AnalyticsInit::start() {
    cc::analytics::Sdk* sdk = cc::analytics::installedSdk();
    if (!sdk) {
        log("analytics: no SDK is installed, collection stays off");
        return;
    }
    sdk->checkAndFixDependencies(
        [sdk, &log = engine().log(), app = app](cc::analytics::DependencyStatus status) {
            if (status != cc::analytics::DependencyStatus::Available) {
                log.error(std::string(sdk->name()) +
                          " is not available: " + std::string(cc::analytics::toString(status)));
                return;
            }
            // `app` is the lambda's own copy of the shared pointer, so this store does not go
            // through the component.
            app->store(sdk->defaultApp());
            sdk->setCollectionEnabled(true);
        });
}

}  // namespace game
