/*
 * Draws one overlay button; each press of it has Initiate start another fade, in loadToColor at
 * rate 0.5.
 */
#include "frame/DemoScript.hpp"

#include "frame/Initiate.hpp"
#include "platform/render/Overlay.hpp"

namespace game {

void DemoScript::overlayDraw(cc::Overlay& overlay) {
    if (overlay.button({0, 0, 100, 30}, "Start")) Initiate::Fade(engine(), loadToColor, 0.5f);
}

void DemoScript::reflect(cc::Reflect<DemoScript>& r) {
    r.field("scene", &DemoScript::scene).field("loadToColor", &DemoScript::loadToColor);
}

}  // namespace game
