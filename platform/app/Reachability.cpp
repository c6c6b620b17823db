/*
 * Gives each reachability state the words the log prints; a value outside the enum's three names
 * comes out as "unknown".
 */
#include "platform/app/Reachability.hpp"

namespace cc {

std::string_view describe(Reachability reachability) {
    switch (reachability) {
        case Reachability::NotReachable:
            return "offline";
        case Reachability::ViaCarrier:
            return "online through carrier data";
        case Reachability::ViaLocalNetwork:
            return "online through the local network";
    }
    return "unknown";
}

}  // namespace cc
