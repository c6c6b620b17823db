/*
 * Puts a small text pill on its own canvas and takes it away once its time has run out. show()
 * looks the note up by name, so repeated presses renew the countdown of the one on screen instead
 * of stacking notes, and update() counts that time down.
 */
#include "services/parentgate/GateWaitNote.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/Text.hpp"

namespace game {

namespace {

// Over the scene's dialogs, as the gate's own panel is.
constexpr int kCanvasOrder = 100;
const cc::Color kInk{0.353f, 0.227f, 0.133f, 1};

}  // namespace

void GateWaitNote::show(cc::Engine& engine) {
    if (cc::GameObject* up = engine.graph().find(kObjectName)) {
        if (auto* note = up->get<GateWaitNote>()) note->m_left = kSeconds;
        return;
    }
    cc::GameObject& root = engine.graph().create(std::string(kObjectName));
    root.add<cc::Canvas>().sortingOrder = kCanvasOrder;
    root.add<GateWaitNote>();
    cc::GameObject& pill = engine.graph().create("GateWaitPill", &root);
    auto& image = pill.add<cc::Image>();
    image.sprite.name = "caption_pill";
    image.size = {560, 112};
    image.raycastTarget = false;
    cc::GameObject& words = engine.graph().create("GateWaitText", &pill);
    auto& text = words.add<cc::Text>();
    text.text = "Wait a moment";
    text.fontSize = 48;
    text.size = {520, 90};
    text.color = kInk;
}

void GateWaitNote::update() {
    m_left -= engine().deltaTime();
    if (m_left > 0) return;
    // Inactive first, so that a lookup by name no longer meets the note and the next show() builds
    // a new one.
    object().setActive(false);
    object().destroy();
}

}  // namespace game
