#pragma once

#include <string_view>

namespace cc {

// How the device reaches the internet, as the cross-promotion and the ads
// check before they download.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

// As the log says it: "offline", "online through the local network", ...
[[nodiscard]] std::string_view describe(Reachability reachability);

}  // namespace cc
