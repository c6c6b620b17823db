#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {
class Engine;
class GameObject;
}  // namespace cc

namespace game {

// The player's camera. The picture is of the frame the press is handled in,
// drawn without what covers the scene (the dialog with the camera button);
// the frame after it, that comes back, the screen flashes white and the
// shutter sounds. The flash is never in the picture.
class CameraShot : public cc::Component {
public:
    static constexpr std::string_view typeName = "CameraShot";
    static constexpr float kFlashSeconds = 0.3f;

    // Hides `cover`'s children for the picture; a press while a picture is
    // being taken or flashing does nothing.
    static void take(cc::Engine& engine, cc::GameObject& cover);

    void overlayDraw(cc::Overlay& overlay) override;

    static void reflect(cc::Reflect<CameraShot>&) {}

protected:
    void update() override;

private:
    std::vector<cc::GameObject*> m_hidden;
    std::uint64_t m_takenInFrame = 0;
    float m_flashLeft = 0;
    bool m_flashing = false;
};

}  // namespace game
