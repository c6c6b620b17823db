/*
 * Builds the subsystems and drives them through one frame at a time. step() passes the same frame
 * time to tweens and animators, and lets updates, delayed calls and drawing follow each other in a
 * fixed order. Updates and overlay drawing share m_walk, a list of raw component pointers refilled
 * before each walk. Calls into components go through guard(), so one that throws is logged and the
 * walk goes on.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/app/App.hpp"
#include "platform/app/web/WebClient.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/EngineTypes.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"

namespace cc {

// Types are registered before the scene manager and the other subsystems are built, the engine's
// own ahead of the game's.
Engine::Engine(const std::function<void(TypeRegistry&)>& registerTypes)
    : m_graph(*this), m_lifecycle(*this), m_timeline(*this) {
    registerEngineTypes(m_types);
    if (registerTypes) registerTypes(m_types);
    m_scenes = std::make_unique<SceneManager>(*this);
    m_tweens = std::make_unique<Tweens>(*this);
    m_legacyTweens = std::make_unique<LegacyTweens>(*this);
    m_physics = std::make_unique<Physics>(*this);
    m_render = std::make_unique<RenderModel>(*this);
    m_audio = std::make_unique<Audio>(*this);
    m_app = std::make_unique<App>(*this);
    m_web = std::make_unique<WebClient>(*this);
    m_walk.reserve(1024);
}

Engine::~Engine() {
    // Components may reach subsystems while they are retired.
    m_graph.destroyAll();
}

Input& Engine::input() {
    return m_app->input();
}

float Engine::deltaTime() const {
    return static_cast<float>(toSeconds(m_timeline.frameTicks()));
}

GameObject& Engine::find(std::string_view name) {
    if (GameObject* o = m_graph.find(name)) return *o;
    throw MissingObject::named(std::string(name));
}

void Engine::step(Ticks frameTicks) {
    ++m_frameCount;
    // Before the frame begins, so that woken routines run in this frame.
    m_web->pump();
    // Must precede deltaTime(), which reads the frame length from the timeline.
    m_timeline.beginFrame(frameTicks);
    const float dt = deltaTime();
    m_physics->updateTriggers();
    bool taken = false;
    // Takers are asked in registration order until one returns true. The UI is then skipped, while
    // physics is still called and told that the press is taken.
    for (std::size_t i = 0; i < m_pointerTakers.size() && !taken; ++i)
        taken = m_pointerTakers[i].second();
    const bool uiTookPress = taken || m_render->routePointer();
    m_physics->routePointer(uiTookPress);
    runUpdates();
    m_timeline.runDue();
    m_tweens->advance(dt);
    m_legacyTweens->advance(dt);
    m_render->advanceAnimators(dt);
    m_render->beginDraw();
    drawOverlay();
    m_render->endDraw();
    // Queued removals wait until updates and drawing are over, because m_walk holds raw pointers;
    // a requested scene load comes after them.
    m_graph.flushDestroyed();
    m_scenes->processRequest();
    m_app->input().endFrame();
}

// Runs whole frames only: 0.04 s gives two frames of 1/60 s and drops the rest, and less than one
// frame gives none.
void Engine::run(double seconds) {
    const Ticks end = m_timeline.now() + toTicks(seconds);
    while (m_timeline.now() + kTicksPerFrame60 <= end) step(kTicksPerFrame60);
}

// Takes started components of active objects, in graph order. Disabled ones are included, so
// callers must check each before calling it.
void Engine::collectStarted() {
    m_walk.clear();
    m_graph.forEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (c->started()) m_walk.push_back(c.get());
    });
}

void Engine::runUpdates() {
    // A component attached during the walk starts at once but is updated
    // from the next frame on.
    collectStarted();
    // Checked just before the call, since an earlier update in this walk may have disabled or
    // removed the component.
    for (Component* c : m_walk)
        if (c->isActiveAndEnabled()) guard(c, "update", [c] { c->update(); });
}

void Engine::drawOverlay() {
    // A fresh list, so a component started during this frame's updates can already draw.
    collectStarted();
    Overlay& overlay = m_render->overlay();
    for (Component* c : m_walk)
        if (c->isActiveAndEnabled())
            guard(c, "overlay", [c, &overlay] { c->overlayDraw(overlay); });
}

int Engine::addPointerTaker(std::function<bool()> taker) {
    m_pointerTakers.emplace_back(++m_nextPointerTaker, std::move(taker));
    return m_nextPointerTaker;
}

void Engine::removePointerTaker(int id) {
    m_pointerTakers.erase(std::remove_if(m_pointerTakers.begin(), m_pointerTakers.end(),
                                         [id](const auto& t) { return t.first == id; }),
                          m_pointerTakers.end());
}

// For type Door on object "Exit", a failed update logs: Door.update on "Exit": followed by the
// exception's text. Without a component, the operation name stands alone.
void Engine::reportFailure(const Component* component, std::string_view operation,
                           std::exception_ptr error) noexcept {
    try {
        std::string where;
        if (component) {
            where = component->typeName() + "." + std::string(operation) + " on \"" +
                    component->object().name() + "\"";
        } else {
            where = std::string(operation);
        }
        try {
            std::rethrow_exception(error);
        } catch (const MissingObject& e) {
            m_log.error(where + ": " + e.what());
        } catch (const std::exception& e) {
            m_log.error(where + ": " + e.what());
        } catch (...) {
            m_log.error(where + ": unknown error");
        }
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be done.
    }
}

}  // namespace cc
