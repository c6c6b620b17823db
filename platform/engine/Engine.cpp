/*
 * Owns the core and the subsystems built on it, and drives them one frame at a time. The
 * constructor registers component types, builds the subsystems and publishes them in the core's
 * services, where other code looks them up by type. From then on step() does the work: outside
 * results first, then input, updates, timed work and drawing, with structural changes to the scene
 * last. run() repeats step() for a span of game time.
 */
#include "platform/engine/Engine.hpp"

#include <algorithm>

#include "platform/app/App.hpp"
#include "platform/app/web/WebClient.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/EngineTypes.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/PictureStore.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"

namespace cc {

Engine::Engine(const std::function<void(TypeRegistry&)>& registerTypes) {
    registerEngineTypes(types());
    // The default argument is an empty std::function, and calling one would throw.
    if (registerTypes) registerTypes(types());
    Services& services = m_core.services();
    services.provide(*this);
    services.provide<const DataDirectory>(m_data);
    // All subsystems are built before the first is provided, so none of these constructors can
    // count on finding another subsystem in the services.
    m_tweens = std::make_unique<Tweens>(m_core);
    m_legacyTweens = std::make_unique<LegacyTweens>(m_core);
    m_physics = std::make_unique<Physics>(m_core);
    m_render = std::make_unique<RenderModel>(m_core);
    m_audio = std::make_unique<Audio>(m_core);
    m_app = std::make_unique<App>(m_core);
    m_web = std::make_unique<WebClient>(m_core);
    m_pointer = std::make_unique<PointerPath>(m_core);
    services.provide(*m_tweens);
    services.provide(*m_legacyTweens);
    services.provide(*m_physics);
    services.provide(*m_render);
    services.provide(*m_audio);
    services.provide(*m_app);
    services.provide(m_app->input());
    services.provide(*m_web);
    services.provide(m_pointer->takers());
    services.provide<const PointerEvent>(m_pointer->event());
}

// The body runs before the members are destroyed, so the subsystems still exist while components
// go.
Engine::~Engine() {
    // Components may reach subsystems while they are retired.
    graph().destroyAll();
}

Input& Engine::input() {
    return m_app->input();
}

void Engine::useDataDirectory(DataDirectory directory) {
    // Assigned in place: the services were given m_data itself, so lookups see the new directory
    // too.
    m_data = std::move(directory);
    m_render->sprites().setDirectory(m_data.sprites());
    m_render->animations().setDirectory(m_data.animations());
}

void Engine::step(Ticks frameTicks) {
    ++m_frameCount;
    // Before the frame begins, so that woken routines run in this frame.
    m_web->pump();
    m_render->pictures().pump(timeline());
    m_audio->update();
    timeline().beginFrame(frameTicks);
    // Read after beginFrame() and only once, so tweens and animators advance by the same time.
    const float dt = deltaTime();
    m_physics->updateTriggers();
    m_pointer->route();
    runUpdates();
    timeline().runDue();
    m_tweens->advance(dt);
    m_legacyTweens->advance(dt);
    m_render->advanceAnimators(dt);
    m_render->beginDraw();
    drawOverlay();
    m_render->endDraw();
    // Destroys wait until nothing in the frame walks the objects any more, and a scene change
    // follows them.
    graph().flushDestroyed();
    scenes().processRequest();
    m_app->input().endFrame();
}

// Only whole frames that fit are run: 0.04 s is 2.4 frames, so two are stepped and the rest is
// dropped.
void Engine::run(double seconds) {
    const Ticks end = timeline().now() + toTicks(seconds);
    while (timeline().now() + kTicksPerFrame60 <= end) step(kTicksPerFrame60);
}

// Serves the same two sources that step() pumps before a frame, but without advancing the
// timeline.
void Engine::finishDueWork() {
    m_web->finishStarted();
    m_render->pictures().finishStarted();
}

// Disabled components are listed too, so callers must test isActiveAndEnabled() at the moment of
// each call; an earlier component may have just switched a later one off.
const std::vector<Component*>& Engine::startedComponents() {
    return m_startedComponents.current(m_core, [this](std::vector<Component*>& out) {
        graph().forEachObject([&out](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components())
                if (c->started()) out.push_back(c.get());
        });
    });
}

void Engine::runUpdates() {
    // A component attached during the walk starts at once but is updated
    // from the next frame on: the list is not rebuilt until the walk is over.
    for (Component* c : startedComponents())
        if (c->isActiveAndEnabled()) guard(c, "update", [c] { c->update(); });
}

void Engine::drawOverlay() {
    Overlay& overlay = m_render->overlay();
    for (Component* c : startedComponents())
        if (c->isActiveAndEnabled())
            guard(c, "overlay", [c, &overlay] { c->overlayDraw(overlay); });
}

}  // namespace cc
