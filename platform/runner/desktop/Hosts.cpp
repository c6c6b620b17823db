/*
 * Chooses the frame host by whether there is a window: without one, fps fixes the length of each
 * frame; with one, it is only the upper limit on the frame rate.
 */
#include "platform/runner/Hosts.hpp"

#include "platform/runner/desktop/HeadlessHost.hpp"
#include "platform/runner/desktop/WindowHost.hpp"

namespace cc {

std::unique_ptr<FrameHost> makeFrameHost(Window* window, Engine& engine, HostSettings settings) {
    if (!window)
        return std::make_unique<HeadlessHost>(engine, kTicksPerSecond / settings.fps,
                                              settings.drawEveryFrame);
    return std::make_unique<WindowHost>(
        *window, engine,
        WindowHost::Settings{settings.scripted, settings.started,
                             std::move(settings.watchedAnimators), settings.fps, settings.debug});
}

}  // namespace cc
