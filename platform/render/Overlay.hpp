#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace cc {

// What the overlay draws a rectangle with: a named texture, or a texture of
// one colour (the fade's one-pixel texture).
struct OverlayTexture {
    std::string name;  // empty: the solid colour
    Color color{1, 1, 1, 1};

    [[nodiscard]] static OverlayTexture solid(Color color) { return {{}, color}; }
    [[nodiscard]] static OverlayTexture named(std::string name) {
        return {std::move(name), {1, 1, 1, 1}};
    }
    [[nodiscard]] bool isSolid() const { return name.empty(); }
    friend bool operator==(const OverlayTexture&, const OverlayTexture&) = default;
};

// One thing drawn by the overlay this frame, in screen pixels.
struct OverlayCommand {
    enum class Kind { Texture, Button };
    Kind kind = Kind::Texture;
    Rect rect;
    OverlayTexture texture;  // Texture
    std::string label;       // Button
    bool pressed = false;    // Button: held under the pointer
    Color tint{1, 1, 1, 1};
};

// The pointer as the overlay sees it this frame (screen pixels).
struct OverlayPointer {
    Vec2 position;
    bool wentDown = false;
    bool held = false;
    bool released = false;
};

// The immediate-mode overlay: components draw into it from overlayDraw once
// a frame, above the world and the UI, in call order. The frame's commands
// are kept for the back end (and tests) until the next frame begins. The
// tint is white again at the start of every frame, so one component's tint
// does not leak into the next frame.
class Overlay {
public:
    // Starts a frame: clears the commands and the tint.
    void beginFrame(Vec2 screenSize, const OverlayPointer& pointer);

    [[nodiscard]] Vec2 screenSize() const { return m_screenSize; }
    [[nodiscard]] float screenWidth() const { return m_screenSize.x; }
    [[nodiscard]] float screenHeight() const { return m_screenSize.y; }

    void setColor(Color tint) { m_tint = tint; }
    [[nodiscard]] Color color() const { return m_tint; }

    // Stretches the texture over the rectangle, multiplied by the tint.
    void drawTexture(Rect screenRect, const OverlayTexture& texture);
    // A button; true on the frame it is clicked: the pointer went down inside
    // it and is released inside it.
    bool button(Rect screenRect, std::string label);

    [[nodiscard]] const std::vector<OverlayCommand>& commands() const { return m_commands; }

private:
    std::vector<OverlayCommand> m_commands;
    Vec2 m_screenSize;
    Color m_tint{1, 1, 1, 1};
    OverlayPointer m_pointer;
    Vec2 m_pressedAt;
    bool m_pressActive = false;
};

}  // namespace cc
