#include "platform/render/Overlay.hpp"

namespace cc {

void Overlay::beginFrame(Vec2 screenSize, const OverlayPointer& pointer) {
    m_commands.clear();
    m_tint = {1, 1, 1, 1};
    m_screenSize = screenSize;
    m_pointer = pointer;
    // A press is remembered where it began, so that a button drawn each frame
    // knows whether the release ends a press that started on it.
    if (pointer.wentDown) {
        m_pressedAt = pointer.position;
        m_pressActive = true;
    } else if (!pointer.held && !pointer.released) {
        m_pressActive = false;
    }
}

void Overlay::drawTexture(Rect screenRect, const OverlayTexture& texture) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Texture;
    c.rect = screenRect;
    c.texture = texture;
    c.tint = m_tint;
    m_commands.push_back(std::move(c));
}

bool Overlay::button(Rect screenRect, std::string label) {
    const bool pressedHere = m_pressActive && screenRect.contains(m_pressedAt);
    const bool over = screenRect.contains(m_pointer.position);
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Button;
    c.rect = screenRect;
    c.label = std::move(label);
    c.pressed = pressedHere && over && m_pointer.held;
    c.tint = m_tint;
    m_commands.push_back(std::move(c));
    return pressedHere && over && m_pointer.released;
}

}  // namespace cc
