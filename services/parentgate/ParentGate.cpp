#include "services/parentgate/ParentGate.hpp"

#include <utility>

#include "platform/app/App.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/Text.hpp"

namespace game {

namespace {

// Above every canvas of the game's scenes (their dialogs stop at 10).
constexpr int kCanvasOrder = 100;
const cc::Color kShade{0.23f, 0.165f, 0.10f, 0.7f};
const cc::Color kInk{0.353f, 0.227f, 0.133f, 1};

// Canvas units: 100 to a world unit. The answers are 1.9 units across (12 mm
// on a 6.1-inch phone held sideways), the close button 1.5 (9.7 mm).
constexpr float kAnswerSize = 190, kAnswerSpacing = 230, kAnswersY = -95;
constexpr float kCloseSize = 150;

cc::GameObject& child(cc::Engine& engine, cc::GameObject& parent, std::string name,
                      cc::Vec3 at = {}) {
    cc::GameObject& o = engine.graph().create(std::move(name), &parent);
    o.setLocalPosition(at);
    return o;
}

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

void ParentGate::ask(cc::Engine& engine, std::string url, std::function<void()> afterwards) {
    if (isOpen(engine)) return;
    cc::GameObject& root = engine.graph().create(std::string(kObjectName));
    root.add<cc::Canvas>().sortingOrder = kCanvasOrder;
    ParentGate& gate = root.add<ParentGate>();
    gate.m_url = std::move(url);
    gate.m_afterwards = std::move(afterwards);
    gate.m_question = drawGateQuestion(engine.app().random(), previousNumber);
    previousNumber = gate.m_question.number;
    gate.build();
    gate.log("ParentGate: " + gate.m_question.text());
}

void ParentGate::build() {
    cc::Engine& e = engine();
    cc::GameObject& root = object();
    // The shade takes every press that misses the panel's buttons.
    image(child(e, root, "GateShade"), "", {1500, 1000}).color = kShade;
    cc::GameObject& panel = child(e, root, "GatePanel");
    image(panel, "panel", {1000, 620}).raycastTarget = false;
    text(child(e, panel, "GateTitle", {0, 215, 0}), "For grown-ups", 40, {700, 60});
    text(child(e, panel, "GateQuestion", {0, 120, 0}), m_question.text(), 56, {920, 90});
    for (int slot = 0; slot < static_cast<int>(m_question.answers.size()); ++slot)
        addAnswer(panel, slot, m_question.answers[static_cast<std::size_t>(slot)]);

    cc::GameObject& closeButton = child(e, panel, "GateClose", {455, 265, 0});
    image(closeButton, "button_no", {kCloseSize, kCloseSize});
    const cc::ComponentRef<ParentGate> self(*this);
    closeButton.add<cc::Button>().addListener([self] { self->close(); });
}

void ParentGate::addAnswer(cc::GameObject& panel, int slot, int number) {
    cc::Engine& e = engine();
    const float x = (static_cast<float>(slot) - 1.5f) * kAnswerSpacing;
    cc::GameObject& answerButton =
        child(e, panel, "GateAnswer" + std::to_string(number), {x, kAnswersY, 0});
    image(answerButton, "gate_answer", {kAnswerSize, kAnswerSize});
    const cc::ComponentRef<ParentGate> self(*this);
    answerButton.add<cc::Button>().addListener([self, number] { self->answer(number); });
    text(child(e, answerButton, "GateNumeral" + std::to_string(number), {0, 6, 0}),
         std::to_string(number), 84, {kAnswerSize, 110});
}

void ParentGate::update() {
    // On the key's release, so that a held key does not reach the scene once the panel is gone.
    if (engine().app().input().backKeyDown())
        m_backHeld = true;
    else if (m_backHeld)
        finish("closed by the back key; nothing opened", false);
}

void ParentGate::answer(int number) {
    if (number == m_question.number)
        finish("the right answer", true);
    else
        finish("the wrong answer " + std::to_string(number) + "; nothing opened", false);
}

void ParentGate::close() {
    finish("closed; nothing opened", false);
}

void ParentGate::finish(std::string_view how, bool openTheUrl) {
    if (m_finished) return;
    m_finished = true;
    log("ParentGate: " + std::string(how));
    cc::Engine& e = engine();
    if (openTheUrl) e.app().openUrl(m_url);
    // Gone from the lookups at once: the scene's tests see no panel from here on.
    object().setActive(false);
    object().destroy();
    if (m_afterwards) e.guard(this, "ParentGate afterwards", m_afterwards);
}

void ParentGate::reflect(cc::Reflect<ParentGate>& r) {
    r.operation("close", &ParentGate::close);
}

}  // namespace game
