#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {
struct SceneInfo;
}

namespace game {

// A full-screen cover drawn in the overlay: its opacity rises to full, the
// cover then survives the next scene load and falls back to nothing over the
// new scene, and removes itself.
class Fader : public cc::Component {
public:
    static constexpr std::string_view typeName = "Fader";

    bool start = false;
    float fadeDamp = 0;
    std::string fadeScene;
    float alpha = 0;
    cc::Color fadeColor{0, 0, 0, 0};
    bool isFadeIn = false;

    void overlayDraw(cc::Overlay& overlay) override;

    static void reflect(cc::Reflect<Fader>& r);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void sceneLoaded(const cc::SceneInfo& scene);

    cc::ScopedSubscription<const cc::SceneInfo&> m_sceneLoaded;
};

}  // namespace game
