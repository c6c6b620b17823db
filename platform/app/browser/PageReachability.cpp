#include "platform/app/browser/PageReachability.hpp"

#include <emscripten.h>

#include <memory>

// JavaScript, which the formatter would take for C++ (=== into == =).
// clang-format off

// Kept on the page's Module: listeners added once, however many runs a page makes.
EM_JS(void, cc_watch_online, (), {
    if ('ccOnline' in Module) return;
    Module.ccOnline = navigator.onLine;
    window.addEventListener('online', function() { Module.ccOnline = true; });
    window.addEventListener('offline', function() { Module.ccOnline = false; });
});

// 0 offline, 1 through carrier data, 2 through a local network.
EM_JS(int, cc_online_state, (), {
    if (!Module.ccOnline) return 0;
    var connection = navigator.connection;
    return connection && connection.type === 'cellular' ? 1 : 2;
});

// clang-format on

namespace cc {

PageReachability::PageReachability() {
    cc_watch_online();
}

ReachabilityReading PageReachability::read() {
    ReachabilityReading reading;
    switch (cc_online_state()) {
        case 0:
            reading.state = Reachability::NotReachable;
            break;
        case 1:
            reading.state = Reachability::ViaCarrier;
            break;
        default:
            reading.state = Reachability::ViaLocalNetwork;
            break;
    }
    return reading;
}

std::unique_ptr<ReachabilityProbe> makeSystemReachability() {
    return std::make_unique<PageReachability>();
}

}  // namespace cc
