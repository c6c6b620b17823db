#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/app/ReachabilityProbe.hpp"

namespace cc {

// The desktop's answer, from files the kernel keeps current: online when a
// default route (IPv4 or IPv6) leaves through an interface that is up,
// through carrier data when every such interface is a mobile modem's. No
// daemon is asked: NetworkManager, where it runs, puts its state into these
// routes, and reading them cannot block. A route table that cannot be read is
// a problem of the reading, counted as online.
class SystemReachability final : public ReachabilityProbe {
public:
    struct Places {
        std::filesystem::path procNet = "/proc/net";           // route, ipv6_route
        std::filesystem::path sysClassNet = "/sys/class/net";  // IF/operstate, IF/uevent
    };

    // The system's own files, read at most once a second.
    SystemReachability();
    // In between two readings `refresh` apart the last answer stands, so
    // asking every frame costs nothing.
    SystemReachability(Places places, std::chrono::steady_clock::duration refresh);

    [[nodiscard]] ReachabilityReading read() override;

private:
    [[nodiscard]] ReachabilityReading readFiles() const;

    Places m_places;
    std::chrono::steady_clock::duration m_refresh;
    std::optional<std::chrono::steady_clock::time_point> m_readAt;
    ReachabilityReading m_last;
};

}  // namespace cc
