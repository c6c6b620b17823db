#pragma once

#include <memory>
#include <string>

#include "platform/app/Reachability.hpp"

namespace cc {

struct ReachabilityReading {
    Reachability state = Reachability::ViaLocalNetwork;
    // Why the system could not be asked; the state is then a guess (online,
    // as a run that cannot tell has always counted).
    std::string problem;
};

// Asks the system how the device reaches the internet. It is asked on the
// main loop, so it answers at once from what the system already knows (a
// file of the kernel's, the browser's flag) and never waits on the network.
class ReachabilityProbe {
public:
    ReachabilityProbe() = default;
    virtual ~ReachabilityProbe() = default;
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

    [[nodiscard]] virtual ReachabilityReading read() = 0;
};

// The form this build asks: the kernel's route table on the desktop, the
// browser's online state in a page.
[[nodiscard]] std::unique_ptr<ReachabilityProbe> makeSystemReachability();

}  // namespace cc
