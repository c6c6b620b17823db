#pragma once

namespace cc {

// How the device reaches the internet, as the cross-promotion and the ads
// check before they download.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

}  // namespace cc
