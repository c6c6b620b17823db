#include "platform/runner/Hosts.hpp"

#include "platform/runner/browser/BrowserHost.hpp"

namespace cc {

std::unique_ptr<FrameHost> makeFrameHost(Window* window, Engine& engine, HostSettings) {
    // A page always has its canvas.
    return std::make_unique<BrowserHost>(*window, engine);
}

}  // namespace cc
