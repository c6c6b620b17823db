#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdLayer.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/FirstNetwork.hpp"
#include "platform/ads/SecondNetwork.hpp"
#include "platform/core/Component.hpp"

namespace cc {
template <class T>
class Reflect;
}

namespace cc::ads {

// Where the ad networks live: on the ad service's scene object, so they last
// as long as it does. Its per-frame update pumps the networks (the first
// network's main-thread executor above all) and the ad layer. Without
// installed bindings it makes the stand-ins from the settings file.
class AdHost : public Component {
public:
    static constexpr std::string_view typeName = "AdHost";
    static constexpr std::string_view kDefaultSettingsFile = "settings/ads.json";

    // The stand-ins' settings (read when the networks are first needed).
    std::string settings{kDefaultSettingsFile};

    // The first host among the loaded objects (persistent ones first), or null.
    [[nodiscard]] static AdHost* find(Core& core);

    [[nodiscard]] FirstNetwork& first();
    [[nodiscard]] SecondNetwork& second();
    [[nodiscard]] AdLayer& layer();
    [[nodiscard]] const AdSettings& adSettings();

    // Bindings other than the stand-ins (a real SDK, a test's fakes); before
    // first use. A null one keeps the stand-in.
    void install(std::unique_ptr<FirstNetwork> first, std::unique_ptr<SecondNetwork> second);
    // Replaces the settings the stand-ins are made with; before first use.
    void useSettings(const AdSettings& settings);

    // Drops pending callbacks and takes every ad view down (the service is going).
    void cancelAll();

    static void reflect(Reflect<AdHost>& r);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    void ensure();
    [[nodiscard]] std::string settingsPath() const;

    std::unique_ptr<AdSettings> m_settings;
    std::unique_ptr<AdLayer> m_layer;
    std::unique_ptr<FirstNetwork> m_first;
    std::unique_ptr<SecondNetwork> m_second;
    int m_pointerTaker = 0;
};

}  // namespace cc::ads
