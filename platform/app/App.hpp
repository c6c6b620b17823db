#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/Input.hpp"
#include "platform/app/PictureKeeper.hpp"
#include "platform/app/Random.hpp"
#include "platform/app/Reachability.hpp"
#include "platform/app/ReachabilityProbe.hpp"
#include "platform/app/Remembered.hpp"
#include "platform/app/ScreenOrientation.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Math.hpp"

namespace cc {

class Core;
struct SceneInfo;

// The application layer: input, screen, orientation, dice, reachability,
// opening URLs, quitting. It knows no window system: a platform back end
// feeds it and installs its own URL opener.
class App {
public:
    explicit App(Core& core);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    [[nodiscard]] Input& input() { return m_input; }

    // The drawable size in pixels (the headless screen is 1500 x 1000).
    [[nodiscard]] Vec2 screenSize() const { return m_screenSize; }
    void setScreenSize(Vec2 size) { m_screenSize = size; }

    // Bands at the top and bottom of the screen kept for what is drawn over
    // the game there (banners): the game is laid out in the rest.
    struct Insets {
        float top = 0, bottom = 0;
    };
    // Asked for the insets of a screen size; null: none.
    void setInsets(std::function<Insets(Vec2 screen)> insets) { m_insets = std::move(insets); }
    // The part of a screen of that size the insets leave free.
    [[nodiscard]] Rect safeArea(Vec2 screen) const;

    // The game is played in landscape, so that is asked for until told otherwise.
    [[nodiscard]] ScreenOrientation requestedOrientation() const { return m_orientation; }
    void requestOrientation(ScreenOrientation orientation) { m_orientation = orientation; }

    [[nodiscard]] Random& random() { return m_random; }

    // What outlives a launch; until a run gives its own, nothing is kept.
    [[nodiscard]] Remembered& remembered() { return *m_remembered; }
    void setRemembered(std::unique_ptr<Remembered> remembered);

    // Fixed unless a probe of the system is installed: tests and headless
    // runs count as online unless told otherwise.
    [[nodiscard]] Reachability reachability();
    // Fixes the answer (a test, --offline) and drops any probe.
    void setReachability(Reachability reachability);
    // The system is asked from now on: at once, then at every question. Each
    // change of its answer is one line of the log, and a probe that cannot
    // ask is one error line until it can again.
    void setReachabilityProbe(std::unique_ptr<ReachabilityProbe> probe);

    // Opens an http, https or store (market://) URL through the URL opener;
    // anything else is refused with one error line. Returns whether it was handed over.
    bool openUrl(std::string_view url);
    // Null puts a recording opener back.
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    [[nodiscard]] UrlOpener& urlOpener() { return *m_urlOpener; }
    // The active opener if it is the recording one (headless runs, tests).
    [[nodiscard]] RecordingUrlOpener* recordingUrlOpener();

    // The player's camera: the part `area` (screen pixels) of the frame this
    // step draws is kept as a picture. The host draws it after the step and
    // hands it to keepPicture.
    void requestPicture(Rect area) { m_pictureArea = area; }
    [[nodiscard]] std::optional<Rect> takePictureRequest() {
        return std::exchange(m_pictureArea, {});
    }
    // Hands a PNG to the keeper: "camera: the picture is kept" and a line
    // with where it went, or one error line why not (also without a keeper).
    void keepPicture(std::span<const unsigned char> png);
    // A picture that could not even be drawn: one error line.
    void pictureFailed(const std::string& problem);
    void setPictureKeeper(std::unique_ptr<PictureKeeper> keeper) {
        m_pictureKeeper = std::move(keeper);
    }

    // Asks the main loop to end after this frame.
    void quit() { m_quitRequested = true; }
    [[nodiscard]] bool quitRequested() const { return m_quitRequested; }
    // Raised once, when the application quits.
    [[nodiscard]] Event<>& quitting() { return m_quitting; }
    // The main loop calls this once it ends: raises quitting(), then calls
    // applicationQuit() on every component of an active object, each call
    // guarded. Later calls do nothing.
    void notifyQuit();
    [[nodiscard]] bool quitNotified() const { return m_quitNotified; }

    // Runs the operation once, when the first scene has loaded (at its
    // scene-loaded notification, before its components start); at once when
    // a scene has loaded already. Guarded: a failure is logged.
    void runAfterFirstSceneLoad(std::function<void()> operation);

private:
    void firstSceneLoaded();
    void readReachability();

    Core& m_core;
    Input m_input;
    Vec2 m_screenSize{1500, 1000};
    std::function<Insets(Vec2)> m_insets;
    ScreenOrientation m_orientation = ScreenOrientation::LandscapeLeft;
    Random m_random;
    std::unique_ptr<Remembered> m_remembered = std::make_unique<Remembered>();
    Reachability m_reachability = Reachability::ViaLocalNetwork;
    std::unique_ptr<ReachabilityProbe> m_reachabilityProbe;
    std::optional<ReachabilityReading> m_lastReading;  // as the log last said it
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<PictureKeeper> m_pictureKeeper;
    std::optional<Rect> m_pictureArea;
    bool m_quitRequested = false;
    bool m_quitNotified = false;
    Event<> m_quitting;
    std::vector<std::function<void()>> m_afterFirstLoad;
    ScopedSubscription<const SceneInfo&> m_sceneLoaded;
};

}  // namespace cc
