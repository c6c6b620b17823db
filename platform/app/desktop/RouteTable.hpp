#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// The default routes of one of the kernel's route tables: the interfaces
// they leave through, each once, in the table's order. Only routes that are
// up, are no reject route and do not leave through the loopback count
// (Linux keeps an IPv6 reject default on "lo" where there is no network).
struct DefaultRoutes {
    std::vector<std::string> interfaces;
    // The first line (from 1) that is not a route of the table's form; 0 when
    // every line is. The kernel's format does not change, so such a line
    // means the file is not what it was taken for.
    std::size_t badLine = 0;
};

// /proc/net/route: a header line, then "Iface Destination Gateway Flags
// RefCnt Use Metric Mask ..." in hexadecimal.
[[nodiscard]] DefaultRoutes ipv4DefaultRoutes(std::string_view table);
// /proc/net/ipv6_route: no header; "destination prefix-length source
// prefix-length next-hop metric refcount use flags interface".
[[nodiscard]] DefaultRoutes ipv6DefaultRoutes(std::string_view table);

}  // namespace cc
