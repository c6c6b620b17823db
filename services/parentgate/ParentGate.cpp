/*
 * Builds a modal panel that asks for a number and opens an address only when the number matches.
 * ask() decides whether a panel appears at all, build() wires the buttons to typeDigit(),
 * eraseDigit(), confirm() and close(), and answers, the close button and the back key end in
 * finish(), which acts once per panel. The question, the entry and the callback live with the
 * panel, while the lock and the previous number are static and outlast it. The lock must be set
 * before finish() runs, because the callback started there may call ask() again.
 */
#include "services/parentgate/ParentGate.hpp"

#include <array>
#include <optional>
#include <utility>

#include "platform/app/App.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/Text.hpp"
#include "services/parentgate/GateWaitNote.hpp"

namespace game {

namespace {

// Above every canvas of the game's scenes (their dialogs stop at 10).
constexpr int kCanvasOrder = 100;
const cc::Color kShade{0.23f, 0.165f, 0.10f, 0.7f};
// Past the 15 x 10 world: a wide or a tall screen is shaded to its edges.
constexpr cc::Vec2 kShadeSize{2750, 1250};
const cc::Color kInk{0.353f, 0.227f, 0.133f, 1};

// Canvas units: 100 to a world unit. The pad's keys and the close button are
// 1.5 units across (9.7 mm on a 6.1-inch phone held sideways), in two rows
// of six: 1 to 6, then 7 to 9, 0, delete and OK.
constexpr float kPanelWidth = 1200, kPanelHeight = 780;
constexpr float kKeySize = 150, kKeySpacing = 170, kTopRowY = -35, kBottomRowY = -200;
constexpr int kKeysInARow = 6;
constexpr float kCloseSize = 150;
constexpr std::array<int, 10> kDigitOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

cc::GameObject& child(cc::Engine& engine, cc::GameObject& parent, std::string name,
                      cc::Vec3 at = {}) {
    cc::GameObject& o = engine.graph().create(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

// Leaves raycastTarget at its default; callers whose image must not take presses turn it off
// through the returned reference.
cc::Image& image(cc::GameObject& o, std::string_view sprite, cc::Vec2 size) {
    auto& i = o.add<cc::Image>();
    i.sprite.name = std::string(sprite);
    i.size = size;
    return i;
}

cc::Text& text(cc::GameObject& o, std::string words, int fontSize, cc::Vec2 size) {
    auto& t = o.add<cc::Text>();
    t.text = std::move(words);
    t.fontSize = fontSize;
    t.size = size;
    t.color = kInk;
    return t;
}

}  // namespace

ParentGate* ParentGate::open(cc::Engine& engine) {
    cc::GameObject* o = engine.graph().find(kObjectName);
    return o ? o->get<ParentGate>() : nullptr;
}

bool ParentGate::isOpen(cc::Engine& engine) {
    return open(engine) != nullptr;
}

bool ParentGate::isLocked(cc::Engine& engine) {
    // A wrong answer at 25 s locks until 35 s; at exactly 35 s the gate is free again.
    return engine.timeline().now() < lockedUntil;
}

void ParentGate::ask(cc::Engine& engine, std::string url, std::function<void()> afterwards) {
    // The second request is dropped whole: the open panel keeps its own address and callback.
    if (isOpen(engine)) return;
    if (isLocked(engine)) {
        engine.log().info("ParentGate: locked after a wrong answer; nothing opened");
        GateWaitNote::show(engine);
        if (afterwards) engine.guard("ParentGate afterwards", afterwards);
        return;
    }
    cc::GameObject& root = engine.graph().create(std::string(kObjectName));
    root.add<cc::Canvas>().sortingOrder = kCanvasOrder;
    ParentGate& gate = root.add<ParentGate>();
    gate.m_url = std::move(url);
    gate.m_afterwards = std::move(afterwards);
    // Drawn before build(), which writes its text into the panel. Remembering the number at once
    // means that a question closed unanswered is not repeated either.
    gate.m_question = drawGateQuestion(engine.app().random(), previousNumber);
    previousNumber = gate.m_question.number;
    gate.build();
    gate.log("ParentGate: " + gate.m_question.text());
}

void ParentGate::build() {
    cc::Engine& e = engine();
    cc::GameObject& root = object();
    // The shade takes every press that misses the panel's buttons.
    cc::Image& shade = image(child(e, root, "GateShade"), "", kShadeSize);
    shade.color = kShade;
    shade.anchorX = cc::HorizontalAnchor::Stretch;
    shade.anchorY = cc::VerticalAnchor::Stretch;
    cc::GameObject& panel = child(e, root, "GatePanel");
    image(panel, "panel", {kPanelWidth, kPanelHeight}).raycastTarget = false;
    text(child(e, panel, "GateTitle", {0, 315, 0}), "For grown-ups", 40, {700, 60});
    text(child(e, panel, "GateQuestion", {0, 225, 0}), m_question.text(), 56, {1000, 90});
    cc::GameObject& box = child(e, panel, "GateEntryBox", {0, 112, 0});
    image(box, "gate_answer", {340, 115}).raycastTarget = false;
    m_entryText = text(child(e, box, "GateEntry", {0, 5, 0}), "", 76, {320, 100});

    const cc::ComponentRef<ParentGate> self(*this);
    // Slots 0 to 8 hold 1 to 9 and slot 9 holds 0; delete and OK take 10 and 11, which fills the
    // second row.
    for (int slot = 0; slot < static_cast<int>(kDigitOrder.size()); ++slot) {
        const int digit = kDigitOrder[static_cast<std::size_t>(slot)];
        addKey(panel, slot, "GateKey" + std::to_string(digit), std::to_string(digit),
               [self, digit] { self->typeDigit(digit); });
    }
    addKey(panel, 10, "GateDelete", "Del", [self] { self->eraseDigit(); });
    addKey(panel, 11, "GateOk", "OK", [self] { self->confirm(); });

    // The centre comes to (555, 345); with a half width of 75 the button reaches 30 units past the
    // panel's edges.
    cc::GameObject& closeButton =
        child(e, panel, "GateClose", {kPanelWidth / 2 - 45, kPanelHeight / 2 - 45, 0});
    image(closeButton, "button_no", {kCloseSize, kCloseSize});
    closeButton.add<cc::Button>().addListener([self] { self->close(); });
}

void ParentGate::addKey(cc::GameObject& panel, int slot, const std::string& name,
                        const std::string& label, std::function<void()> onPress) {
    cc::Engine& e = engine();
    const int column = slot % kKeysInARow;
    // Centres the row on the panel: column 0 lands at (0 - 2.5) * 170 = -425 and column 5 at 425.
    // Slot 7 is column 1 of the bottom row, at -255.
    const float x = (static_cast<float>(column) - (kKeysInARow - 1) / 2.0f) * kKeySpacing;
    const float y = slot < kKeysInARow ? kTopRowY : kBottomRowY;
    cc::GameObject& key = child(e, panel, name, {x, y, 0});
    image(key, "gate_answer", {kKeySize, kKeySize});
    key.add<cc::Button>().addListener(std::move(onPress));
    const int fontSize = label.size() > 1 ? 56 : 72;
    text(child(e, key, name + "Label", {0, 6, 0}), label, fontSize, {kKeySize, 100});
}

void ParentGate::showEntry() {
    if (cc::Text* t = m_entryText.get()) t->text = m_entry.digits();
}

void ParentGate::update() {
    // On the key's release, so that a held key does not reach the scene once the panel is gone.
    if (engine().app().input().backKeyDown())
        m_backHeld = true;
    else if (m_backHeld)
        finish("closed by the back key; nothing opened", false);
}

void ParentGate::typeDigit(int digit) {
    if (m_entry.type(digit)) showEntry();
}

void ParentGate::eraseDigit() {
    if (m_entry.erase()) showEntry();
}

void ParentGate::confirm() {
    // With no digits OK costs nothing, but a single digit is already an answer and can set off the
    // lock.
    if (const std::optional<int> typed = m_entry.number()) answer(*typed);
}

void ParentGate::answer(int number) {
    // finish() has the same test, but it would come too late here: a second answer would already
    // have moved the lock.
    if (m_finished) return;
    if (number == m_question.number) {
        finish("the right answer", true);
        return;
    }
    cc::Engine& e = engine();
    lockedUntil = e.timeline().now() + cc::toTicks(kLockSeconds);
    finish("the wrong answer " + std::to_string(number) + "; nothing opened", false);
    e.log().info("ParentGate: locked for " + std::to_string(static_cast<int>(kLockSeconds)) + " s");
}

void ParentGate::close() {
    finish("closed; nothing opened", false);
}

void ParentGate::finish(std::string_view how, bool openTheUrl) {
    if (m_finished) return;
    // Set before anything else is called, so that a close() or confirm() made from within
    // openUrl() or the callback does nothing.
    m_finished = true;
    log("ParentGate: " + std::string(how));
    cc::Engine& e = engine();
    if (openTheUrl) e.app().openUrl(m_url);
    // Gone from the lookups at once: the scene's tests see no panel from here on.
    object().setActive(false);
    object().destroy();
    // Last, when isOpen() is already false, so the callback may ask for a new panel. The members
    // are still read after destroy(), so the component has to outlive that call.
    if (m_afterwards) e.guard(this, "ParentGate afterwards", m_afterwards);
}

void ParentGate::reflect(cc::Reflect<ParentGate>& r) {
    r.operation("close", &ParentGate::close);
    r.operation("confirm", &ParentGate::confirm);
}

}  // namespace game
