#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/ui/Text.hpp"
#include "services/parentgate/GateEntry.hpp"
#include "services/parentgate/GateQuestion.hpp"

namespace cc {
class Engine;
}

namespace game {

// The panel in front of every link out: a number in words that a reading
// adult types on a pad and a pre-reader does not. The right answer opens the
// address through the checked opener; a wrong answer, the close button or
// the back key opens nothing. Whichever way, the panel goes and the game is
// where it was. A wrong answer also locks the gate for a while, so that a
// child tapping on and on does not get another try every second.
class ParentGate : public cc::Component {
public:
    static constexpr std::string_view typeName = "ParentGate";
    // The root object the panel is built on; a scene change takes it away.
    static constexpr std::string_view kObjectName = "ParentGate";

    // The number of the last question of the process, so that the next one
    // asks for another.
    static inline int previousNumber = 0;
    // Game time until which a press on a gated button opens nothing.
    static inline cc::Ticks lockedUntil = 0;
    static constexpr double kLockSeconds = 10;

    // Shows the panel over the running scene. `afterwards` runs once when it
    // goes, whichever way (after the address is opened, on the right answer).
    // While a panel is up, asking again does nothing. While the gate is
    // locked no panel shows and `afterwards` runs at once.
    static void ask(cc::Engine& engine, std::string url, std::function<void()> afterwards = {});
    // While the panel is up the scene's own per-frame tap and back-key tests
    // stand aside: the panel's shade already keeps presses from the UI and
    // the world.
    [[nodiscard]] static bool isOpen(cc::Engine& engine);
    // The panel that is up, or nullptr.
    [[nodiscard]] static ParentGate* open(cc::Engine& engine);

    [[nodiscard]] const GateQuestion& question() const { return m_question; }
    [[nodiscard]] const std::string& url() const { return m_url; }
    [[nodiscard]] const GateEntry& entry() const { return m_entry; }
    [[nodiscard]] static bool isLocked(cc::Engine& engine);

    void typeDigit(int digit);
    void eraseDigit();
    // Answers with the digits typed; with none typed it does nothing.
    void confirm();
    void answer(int number);
    void close();

    static void reflect(cc::Reflect<ParentGate>& r);

protected:
    void update() override;

private:
    void build();
    void addKey(cc::GameObject& panel, int slot, const std::string& name, const std::string& label,
                std::function<void()> onPress);
    void showEntry();
    void finish(std::string_view how, bool openTheUrl);

    GateQuestion m_question;
    GateEntry m_entry;
    cc::ComponentRef<cc::Text> m_entryText;
    std::string m_url;
    std::function<void()> m_afterwards;
    bool m_backHeld = false;
    bool m_finished = false;
};

}  // namespace game
