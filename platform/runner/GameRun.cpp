#include "platform/runner/GameRun.hpp"

#include <chrono>
#include <iostream>
#include <utility>

#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/app/App.hpp"
#include "platform/app/sdl/Window.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/audio/sdl/SoundOutput.hpp"
#include "platform/audio/sdl/SoundsDirectory.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/PictureStore.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/runner/Hosts.hpp"
#include "platform/runner/Monkey.hpp"
#include "platform/runner/ScriptInput.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/runner/StartUp.hpp"
#include "platform/testing/DragProbe.hpp"

namespace cc {

namespace {

LogEcho defaultEcho(const Options& options) {
    // A player in a window sees nothing on the terminal unless something is
    // wrong; a headless run or a script shows what it checks.
    if (options.headless || options.script || options.verbose) return LogEcho::Everything;
    return LogEcho::Errors;
}

}  // namespace

GameRun::GameRun(Options options, const GameDefinition& game, Settings settings)
    : m_options(std::move(options)) {
    const auto started = std::chrono::steady_clock::now();
    if (game.resetProcessState) game.resetProcessState();
    // The drag probe serves the runner's own test scenes and the playground.
    m_engine = std::make_unique<Engine>([&game](TypeRegistry& registry) {
        registry.add<DragProbe>();
        if (game.registerTypes) game.registerTypes(registry);
    });
    switch (settings.echo.value_or(defaultEcho(m_options))) {
        case LogEcho::Everything:
            break;
        case LogEcho::Errors:
            m_engine->log().setEchoInfo(false);
            break;
        case LogEcho::Nothing:
            m_engine->log().setEcho(false);
            break;
    }
    if (const std::optional<int> failed = startLogCopy(*m_engine, m_options))
        throw RunRefused(*failed);
    // The window opens as it was left, so the remembered choices come first;
    // then the window: without a display there is no point loading anything.
    rememberAcrossLaunches(*m_engine, m_options);
    if (!m_options.headless) openWindow();
    if (m_options.headless && m_options.windowWidth && m_options.windowHeight)
        m_engine->app().setScreenSize(Vec2{static_cast<float>(*m_options.windowWidth),
                                           static_cast<float>(*m_options.windowHeight)});
    m_engine->render().pictures().setDecoder(std::make_unique<SdlPictureDecoder>());
    startAnalytics();
    startSound();
    if (const std::optional<int> failed = startUp(*m_engine, m_options, m_player))
        throw RunRefused(*failed);
    if (m_options.monkey)
        m_player = makeMonkeyPlayer(*m_engine, *m_options.monkey, game.liveDrags, m_options.fps);
    if (m_player && m_options.printInput)
        m_player->setInput(std::make_unique<PrintedScriptInput>(std::cout));
    // A script fixes every frame's time, unless its input is real: then the
    // input comes in real time, and so do the frames.
    const bool scriptedInput = m_player && !m_options.printInput;
    m_host = makeFrameHost(m_window.get(), *m_engine,
                           {scriptedInput, started, game.debugAnimators, settings.drawEveryFrame,
                            m_options.fps, m_options.debug});
    m_loop = std::make_unique<FrameLoop>(*m_engine, *m_host, m_player.get(), m_options.seconds,
                                         scriptedInput ? kTicksPerSecond / m_options.fps : 0);
    // Game time runs ahead of real time: the checks then finish between frames.
    m_loop->alsoWaitFor([this] { m_analytics->finishDue(); });
}

GameRun::~GameRun() = default;

void GameRun::openWindow() {
    WindowSettings settings;
    settings.width = m_options.windowWidth.value_or(settings.width);
    settings.height = m_options.windowHeight.value_or(settings.height);
    Remembered& remembered = m_engine->app().remembered();
    settings.fullscreen = m_options.fullscreen || remembered.settings().fullscreen;
    if (m_options.fullscreen) {
        KeptSettings kept = remembered.settings();
        kept.fullscreen = true;
        remembered.keepSettings(kept);
    }
    settings.iconFile = DataDirectory(m_options.dataDir).icon();
    try {
        m_window = std::make_unique<Window>(settings);
    } catch (const DisplayUnavailable& e) {
        std::cerr << "cookie-cottage: no display is available (" << e.what()
                  << "); run with --headless\n";
        throw RunRefused(2);
    }
}

void GameRun::startAnalytics() {
    analytics::StandInSettings settings;
    settings.eventFile = m_options.analyticsFile;
    settings.keepEvents = false;
    settings.completeBetweenFrames = m_options.headless;
    try {
        m_analytics = std::make_unique<analytics::StandInSdk>(m_engine->log(), settings);
    } catch (const std::exception& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        throw RunRefused(2);
    }
    m_analyticsInstalled = std::make_unique<analytics::SdkInstallation>(*m_analytics);
}

// Sound: the device in a window (silent when there is none), the silent back
// end headless, with the real clips' lengths so that waits match.
void GameRun::startSound() {
    const std::string sounds = soundsDirectory(DataDirectory(m_options.dataDir));
    Audio& audio = m_engine->audio();
    if (!m_options.headless && !m_options.mute) {
        if (std::unique_ptr<AudioBackend> output = openSoundOutput(m_engine->core(), sounds))
            audio.setBackend(std::move(output));
    }
    if (SilentAudioBackend* silent = audio.silent())
        learnClipLengths(*silent, sounds, m_engine->log());
    if (m_options.mute) audio.setMuted(true);
    const KeptSettings& kept = m_engine->app().remembered().settings();
    audio.setMusicOn(kept.musicOn);
    audio.setSoundsOn(kept.soundsOn);
}

bool GameRun::runFrame() {
    m_analytics->betweenFrames();
    return m_loop->runFrame();
}

LoopEnd GameRun::runToEnd() {
    while (runFrame()) {
    }
    return *m_loop->end();
}

void GameRun::quit() {
    m_engine->app().notifyQuit();
}

}  // namespace cc
