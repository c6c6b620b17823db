/*
 * Carries out what the game asks of the system around it and keeps the state behind the answers.
 * URLs, pictures and quit handlers run through Core::guard, so a failure in one becomes a logged
 * error and the caller carries on. Reachability is either a fixed value or read afresh from a
 * probe at each question. Operations meant for the first scene wait in a list that a single
 * scene-loaded subscription empties.
 */
#include "platform/app/App.hpp"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "platform/app/UrlCheck.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/SceneManager.hpp"

namespace cc {

App::App(Core& core)
    : m_core(core), m_urlOpener(std::make_unique<RecordingUrlOpener>(&core.log())) {}

App::~App() = default;

// Null becomes an empty Remembered, since remembered() dereferences the pointer unchecked.
void App::setRemembered(std::unique_ptr<Remembered> remembered) {
    m_remembered = remembered ? std::move(remembered) : std::make_unique<Remembered>();
}

Rect App::safeArea(Vec2 screen) const {
    if (!m_insets) return {0, 0, screen.x, screen.y};
    const Insets in = m_insets(screen);
    // However tall the bands, half the screen stays the game's.
    const float top = std::clamp(in.top, 0.0f, screen.y / 4);
    const float bottom = std::clamp(in.bottom, 0.0f, screen.y / 4);
    // On a 1500 x 1000 screen with insets of 300 and 60, the top is cut to 250 and the bottom
    // stays 60, which leaves {0, 250, 1500, 690}.
    return {0, top, screen.x, screen.y - top - bottom};
}

bool App::openUrl(std::string_view url) {
    if (auto why = urlRefusal(url)) {
        m_core.log().error("openUrl: refused \"" + printableUrl(url) + "\": " + *why);
        return false;
    }
    const std::string checked(url);
    bool opened = false;
    // The guard's result separates an opener that failed outright, already reported by the guard,
    // from one that returned false and needs the error line below.
    const bool ran = m_core.guard("openUrl", [&] { opened = m_urlOpener->open(checked); });
    if (ran && !opened)
        m_core.log().error("openUrl: the system could not open \"" + checked + "\"");
    return ran && opened;
}

void App::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    m_urlOpener = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>(&m_core.log());
}

RecordingUrlOpener* App::recordingUrlOpener() {
    return dynamic_cast<RecordingUrlOpener*>(m_urlOpener.get());
}

void App::keepPicture(std::span<const unsigned char> png) {
    if (!m_pictureKeeper) return pictureFailed("this build has no place for pictures");
    const std::time_t now = std::time(nullptr);
    std::tm taken{};
    if (localtime_r(&now, &taken) == nullptr) return pictureFailed("the clock cannot be read");
    KeptPicture result;
    if (!m_core.guard("keepPicture", [&] { result = m_pictureKeeper->keep(png, taken); })) return;
    if (!result.kept) return pictureFailed(result.problem);
    // A line of its own without the name, which changes every second, for scripts to wait on.
    m_core.log().info("camera: the picture is kept");
    m_core.log().info("camera: kept as " + result.where);
}

void App::pictureFailed(const std::string& problem) {
    m_core.log().error("camera: the picture was not kept: " + problem);
}

Reachability App::reachability() {
    if (m_reachabilityProbe) readReachability();
    return m_reachability;
}

void App::setReachability(Reachability reachability) {
    // The probe has to go, or the next reachability() call would overwrite the fixed value.
    m_reachabilityProbe.reset();
    m_lastReading.reset();
    m_reachability = reachability;
}

void App::setReachabilityProbe(std::unique_ptr<ReachabilityProbe> probe) {
    m_reachabilityProbe = std::move(probe);
    // Forgetting the last reading makes the new probe's first answer reach the log even if it
    // equals the old one.
    m_lastReading.reset();
    if (m_reachabilityProbe) readReachability();
}

void App::readReachability() {
    ReachabilityReading reading = m_reachabilityProbe->read();
    m_reachability = reading.state;
    // Only a change of state or problem is logged, so asking every frame while offline gives one
    // line.
    if (m_lastReading && m_lastReading->state == reading.state &&
        m_lastReading->problem == reading.problem)
        return;
    const std::string state(describe(reading.state));
    if (reading.problem.empty())
        m_core.log().info("reachability: " + state);
    else
        m_core.log().error("reachability: " + reading.problem + "; counted as " + state);
    m_lastReading = std::move(reading);
}

void App::notifyQuit() {
    if (m_quitNotified) return;
    // Set before anything is raised, so a handler that calls notifyQuit() again returns at once.
    m_quitNotified = true;
    m_core.guard("quitting", [this] { m_quitting.raise(); });
    // Collected first: a handler may attach or destroy components.
    std::vector<Component*> live;
    m_core.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        for (const auto& c : o.components())
            if (!c->removed()) live.push_back(c.get());
    });
    for (Component* c : live)
        if (!c->removed() && !c->object().destroyed())
            m_core.guard(c, "applicationQuit", [c] { c->applicationQuit(); });
}

void App::runAfterFirstSceneLoad(std::function<void()> operation) {
    if (!operation) return;
    if (m_core.scenes().everLoaded()) {
        m_core.guard("runAfterFirstSceneLoad", operation);
        return;
    }
    m_afterFirstLoad.push_back(std::move(operation));
    // Only the first waiting operation subscribes; later ones share that subscription.
    if (m_afterFirstLoad.size() == 1)
        m_sceneLoaded = ScopedSubscription<const SceneInfo&>(
            m_core.scenes().sceneLoaded(), [this](const SceneInfo&) { firstSceneLoaded(); });
}

void App::firstSceneLoaded() {
    // The subscription is dropped and the list swapped out before anything runs, so an operation
    // that queues another neither changes the list being walked nor loses its new subscription.
    m_sceneLoaded.reset();
    std::vector<std::function<void()>> operations;
    operations.swap(m_afterFirstLoad);
    for (auto& operation : operations) m_core.guard("runAfterFirstSceneLoad", operation);
}

}  // namespace cc
