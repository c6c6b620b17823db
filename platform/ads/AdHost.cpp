/*
 * Builds the ad settings, layer and two networks on first use and connects them to the engine.
 * Each accessor goes through ensure(), which fills only the empty slots, so bindings installed
 * earlier are kept. Until then the pointer and inset callbacks work without a layer and update()
 * does nothing. Afterwards each frame drives both networks, then the layer they show their ads on.
 */
#include "platform/ads/AdHost.hpp"

#include <algorithm>

#include "platform/ads/StandInFirstNetwork.hpp"
#include "platform/ads/StandInSecondNetwork.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PointerTakers.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/Reflect.hpp"

namespace cc::ads {

namespace {

// Depth first, an object before its children. A destroyed object ends the search of its whole
// branch.
AdHost* hostIn(GameObject& object) {
    if (object.destroyed()) return nullptr;
    if (auto* host = object.get<AdHost>()) return host;
    for (GameObject* child : object.children())
        if (AdHost* host = hostIn(*child)) return host;
    return nullptr;
}

}  // namespace

AdHost* AdHost::find(Core& core) {
    for (GameObject* root : core.graph().persistentRoots())
        if (AdHost* host = hostIn(*root)) return host;
    for (GameObject* root : core.graph().sceneRoots())
        if (AdHost* host = hostIn(*root)) return host;
    return nullptr;
}

void AdHost::useSettings(const AdSettings& s) {
    m_settings = std::make_unique<AdSettings>(s);
}

void AdHost::install(std::unique_ptr<FirstNetwork> first, std::unique_ptr<SecondNetwork> second) {
    if (first) m_first = std::move(first);
    if (second) m_second = std::move(second);
}

std::string AdHost::settingsPath() const {
    const auto* data = core().services().find<const DataDirectory>();
    return data ? data->resolve(settings) : settings;
}

void AdHost::ensure() {
    if (!m_settings)
        m_settings = std::make_unique<AdSettings>(loadAdSettings(settingsPath(), core().log()));
    if (!m_layer) m_layer = std::make_unique<AdLayer>(*m_settings);
    if (!m_first) m_first = std::make_unique<StandInFirstNetwork>(m_settings->first, *m_layer);
    if (!m_second) m_second = std::make_unique<StandInSecondNetwork>(m_settings->second, *m_layer);
}

FirstNetwork& AdHost::first() {
    ensure();
    return *m_first;
}

SecondNetwork& AdHost::second() {
    ensure();
    return *m_second;
}

AdLayer& AdHost::layer() {
    ensure();
    return *m_layer;
}

const AdSettings& AdHost::adSettings() {
    ensure();
    return *m_settings;
}

void AdHost::onEnable() {
    // A full-screen ad takes the pointer before the game's UI and world.
    m_pointerTaker = core().service<PointerTakers>().add([this](const PointerEvent& pointer) {
        return m_layer && m_layer->routePointer(pointer, core().service<App>().screenSize());
    });
    // The game keeps clear of the banners. The top band is kept for a strip
    // banner from the start, so that one showing later moves nothing under
    // a child's finger.
    core().service<App>().setInsets([this](Vec2 screen) {
        // Used until the settings are loaded, so that asking for insets does not read the file.
        // With the default 480 points, a 1920 by 1080 screen keeps 50 * 2.25 = 112.5, rounded to
        // 113 pixels.
        static const AdSettings defaults;
        const float strip = AdLayer::stripHeight(m_settings ? *m_settings : defaults, screen);
        if (!m_layer) return App::Insets{strip, 0};
        const auto [top, bottom] = m_layer->bannerBands(screen);
        return App::Insets{std::max(strip, top), bottom};
    });
}

// Both callbacks registered in onEnable() capture this, so neither may outlive the host.
void AdHost::onDisable() {
    core().service<PointerTakers>().remove(m_pointerTaker);
    core().service<App>().setInsets({});
}

void AdHost::update() {
    // The layer is made before the missing networks in ensure(), so its absence also means a
    // network pointer may still be null.
    if (!m_layer) return;  // nothing asked for yet
    const double dt = core().deltaTime();
    m_first->frame(dt);
    m_second->frame(dt);
    m_layer->advance(dt);
}

// The networks drop their pending work first, then the layer is emptied without running onClosed.
void AdHost::cancelAll() {
    if (!m_layer) return;
    m_first->cancelPending();
    m_second->forgetListeners();
    m_layer->clear();
}

void AdHost::onDestroy() {
    cancelAll();
}

void AdHost::reflect(Reflect<AdHost>& r) {
    r.field("settings", &AdHost::settings);
}

}  // namespace cc::ads
