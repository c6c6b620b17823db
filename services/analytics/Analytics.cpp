#include "services/analytics/Analytics.hpp"

#include <utility>

#include "platform/analytics/InstalledSdk.hpp"

namespace game {

namespace {

// Without an installed SDK analytics is off: the event goes nowhere.
void send(std::string name, std::string parameter, std::variant<std::string, double> value) {
    if (cc::analytics::Sdk* sdk = cc::analytics::installedSdk())
        sdk->logEvent({std::move(name), std::move(parameter), std::move(value)});
}

}  // namespace

void Analytics::LogLevelStart(const std::string& SceneSequnce) {
    if (cc::analytics::Sdk* sdk = cc::analytics::installedSdk())
        send(std::string(sdk->levelStartEvent()), std::string(sdk->levelParameter()), SceneSequnce);
}

void Analytics::LogGamePlay(const std::string& SceneSequnce) {
    if (cc::analytics::Sdk* sdk = cc::analytics::installedSdk())
        send(std::string(sdk->levelEndEvent()), std::string(sdk->levelNameParameter()),
             SceneSequnce);
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value) {
    send(eventCategory, eventName, static_cast<double>(value));
}

// The SDK is ready once installed; collection is AnalyticsInit's business.
void Analytics::initialize(bool) {}

}  // namespace game
