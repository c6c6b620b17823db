/*
 * Takes a picture of the scene without the covering dialog, then flashes the screen. One temporary
 * object carries the whole shot: take() creates it and requests the picture, update() moves it
 * from waiting to flashing, and overlayDraw() draws from the time left.
 */
#include "effects/CameraShot.hpp"

#include "platform/app/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneGraph.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Overlay.hpp"
#include "platform/render/RenderModel.hpp"

namespace game {

void CameraShot::take(cc::Engine& engine, cc::GameObject& cover) {
    // The object's name serves as the lock, held until update() destroys the object.
    if (engine.graph().find(typeName) != nullptr) return;
    CameraShot& shot = engine.graph().create(std::string(typeName)).add<CameraShot>();
    shot.m_takenInFrame = engine.frameCount();
    for (cc::GameObject* child : cover.children()) {
        // Children already inactive are not recorded, so update() won't switch them on afterwards.
        if (!child->activeSelf()) continue;
        child->setActive(false);
        shot.m_hidden.push_back(child);
    }
    // The world as the player sees it: not the banner, nor the bars beside it.
    engine.app().requestPicture(engine.render().mainCamera().viewport(engine.app().screenSize()));
}

void CameraShot::update() {
    // The host keeps the picture after the frame of the press is drawn.
    if (engine().frameCount() == m_takenInFrame) return;
    // Runs once and returns before the countdown, so the flash starts at full strength.
    if (!m_flashing) {
        for (cc::GameObject* child : m_hidden) child->setActive(true);
        m_hidden.clear();
        m_flashing = true;
        m_flashLeft = kFlashSeconds;
        cc::playSound(core(), "Shutter");
        return;
    }
    m_flashLeft -= engine().deltaTime();
    if (m_flashLeft <= 0) object().destroy();
}

void CameraShot::overlayDraw(cc::Overlay& overlay) {
    if (!m_flashing || m_flashLeft <= 0) return;
    const cc::Color before = overlay.color();
    // Opacity falls linearly: 0.15 s left of 0.3 gives 0.5.
    overlay.setColor({1, 1, 1, m_flashLeft / kFlashSeconds});
    overlay.drawTexture({0, 0, overlay.screenWidth(), overlay.screenHeight()},
                        cc::OverlayTexture::solid({1, 1, 1, 1}));
    overlay.setColor(before);
}

}  // namespace game
