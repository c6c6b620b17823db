#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/ui/ButtonAction.hpp"

namespace cc {

class UiGraphic;

// A clickable UI element. Its area is the UI graphic on the same object (or
// one below it that the press lands on). A click is a press on the button
// followed by a release over it, as in common toolkits; releasing elsewhere
// cancels. Each action runs guarded: one that fails logs one error line and
// the others still run.
class Button : public Component {
public:
    static constexpr std::string_view typeName = "Button";

    bool interactable = true;
    // Multiplies the graphic's colour while the button is held under the pointer.
    Color pressTint{0.78f, 0.78f, 0.78f, 1.0f};
    std::vector<ButtonAction> onClick;
    // Played when a press lands on the button (a sound asset name; empty for none).
    std::string pressSound = "click";

    void addAction(std::string target, std::string component, std::string operation,
                   OpArg argument = {});
    // Code listeners run after the bound actions.
    void addListener(std::function<void()> listener);

    // Takes presses: enabled, interactable, on an active object.
    [[nodiscard]] bool takesPresses() const { return interactable && isActiveAndEnabled(); }
    // Pressed and not yet released.
    [[nodiscard]] bool pressed() const { return m_pressed; }
    // Pressed with the pointer still over it: the press tint shows.
    [[nodiscard]] bool showsPressTint() const { return m_pressed && m_pointerOver; }
    [[nodiscard]] Color tint() const { return showsPressTint() ? pressTint : Color{1, 1, 1, 1}; }

    // Runs every action and listener (the UI router calls this on a click).
    void click();

    // Kept by the UI router.
    void setPressState(bool pressed, bool pointerOver) {
        m_pressed = pressed;
        m_pointerOver = pointerOver;
    }

    static void reflect(Reflect<Button>& r);

protected:
    void onDisable() override { setPressState(false, false); }

private:
    void run(const ButtonAction& action);

    std::vector<std::function<void()>> m_listeners;
    bool m_pressed = false;
    bool m_pointerOver = false;
};

}  // namespace cc
