/*
 * Gives literal route tables, laid out as Linux prints them under /proc/net, to the IPv4 and IPv6
 * default-route parsers. Two results are compared for each table: the interfaces that carry a
 * usable default route, and the number of the line that could not be read, 0 when there is none.
 * The helpers build one row from the fields a case varies and fill in the rest. Cases share
 * constant text only, so they can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/desktop/RouteTable.hpp"

namespace {

using Names = std::vector<std::string>;

const std::string kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// One IPv4 route as the kernel writes it.
std::string v4(const char* iface, const char* destination, const char* flags, const char* mask) {
    // The columns follow the header's order. Address bytes are printed last byte first on a
    // little-endian machine, so the mask 00FFFFFF is a /24 and 00000080 a /1.
    return std::string(iface) + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask +
           "\t0\t0\t0\n";
}

// Flags are hexadecimal bits: 1 is up, 2 is a gateway, 200 is reject. So 0003 counts, 0002 is not
// up, and 0201 is up but refuses traffic. A bad line empties the whole result: the line cut short
// follows a good default through eth0, yet no interface is expected.
TEST(RouteTable, Ipv4DefaultRoutes) {
    struct Case {
        const char* what;
        std::string table;
        Names interfaces;
        // Counted from 1. A header, one good route and a cut line give 3; a missing header gives
        // 1, also for an empty table.
        std::size_t badLine;
    } cases[] = {
        // This machine's table, padded with spaces as the kernel pads it.
        {"a gateway and its subnet",
         "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT    "
         "       \n"
         "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0                    \n"
         "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0                    \n",
         {"eth0"},
         0},
        {"only a subnet: no way out", kHeader + v4("eth0", "000200C0", "0001", "00FFFFFF"), {}, 0},
        {"only the header", kHeader, {}, 0},
        {"a default route that is not up",
         kHeader + v4("eth0", "00000000", "0002", "00000000"),
         {},
         0},
        {"a reject default", kHeader + v4("eth0", "00000000", "0201", "00000000"), {}, 0},
        {"a default through the loopback",
         kHeader + v4("lo", "00000000", "0003", "00000000"),
         {},
         0},
        // Half the addresses (a tunnel's 0.0.0.0/1) is not the default.
        {"a destination 0 with a mask",
         kHeader + v4("tun0", "00000000", "0003", "00000080"),
         {},
         0},
        {"two ways out, one twice, in the table's order",
         kHeader + v4("wlan0", "00000000", "0003", "00000000") +
             v4("eth0", "00000000", "0003", "00000000") +
             v4("wlan0", "00000000", "0003", "00000000"),
         {"wlan0", "eth0"},
         0},
        {"blank lines",
         kHeader + "\n" + v4("eth0", "00000000", "0003", "00000000") + "  \n",
         {"eth0"},
         0},
        {"empty: not even the header", "", {}, 1},
        {"no header", v4("eth0", "00000000", "0003", "00000000"), {}, 1},
        {"a line cut short",
         kHeader + v4("eth0", "00000000", "0003", "00000000") + "eth1\t0000\n",
         {},
         3},
        {"a destination that is not hexadecimal",
         kHeader + v4("eth0", "0000000G", "0003", "00000000"),
         {},
         2},
        {"an interface that is a path",
         kHeader + v4("../x", "00000000", "0003", "00000000"),
         {},
         2},
    };
    // EXPECT lets the remaining cases run after a failure, and the trace names the case that
    // failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cc::DefaultRoutes routes = cc::ipv4DefaultRoutes(c.table);
        EXPECT_EQ(routes.interfaces, c.interfaces);
        EXPECT_EQ(routes.badLine, c.badLine);
    }
}

// An IPv6 address as the kernel prints it: 32 hexadecimal digits without colons.
const std::string kZeros = "00000000000000000000000000000000";

// The prefix length is hexadecimal too: "40" is a /64, and "00" with a zero destination is the
// default.
std::string v6(const std::string& destination, const char* prefix, const char* flags,
               const char* iface) {
    return destination + " " + prefix + " " + kZeros + " 00 " + kZeros + " 00000400 00000001 " +
           "00000000 " + flags + "     " + iface + "\n";
}

TEST(RouteTable, Ipv6DefaultRoutes) {
    struct Case {
        const char* what;
        std::string table;
        Names interfaces;
        std::size_t badLine;
    } cases[] = {
        // This machine's: a default through eth0, and the reject default
        // Linux keeps on "lo" (flags 00200200: reject, not up).
        {"a gateway, its subnet and the loopback's reject default",
         "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fd000000000000000000000000000001 00000400 0000000c 00000000 00000003     eth0\n"
         "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n",
         {"eth0"},
         0},
        {"only the loopback's reject default", v6(kZeros, "00", "00200200", "lo"), {}, 0},
        {"a reject default that says it is up", v6(kZeros, "00", "00000201", "eth0"), {}, 0},
        {"a default that is not up", v6(kZeros, "00", "00000002", "eth0"), {}, 0},
        {"a /64 is no default",
         v6("fd000000000000000000000000000000", "40", "00000001", "eth0"),
         {},
         0},
        {"empty: IPv6 with no routes at all", "", {}, 0},
        {"a field short", "00000000000000000000000000000000 00 eth0\n", {}, 1},
        {"an address too short",
         v6(kZeros, "00", "00000003", "eth0") + v6("0000", "00", "00000003", "eth1"),
         {},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cc::DefaultRoutes routes = cc::ipv6DefaultRoutes(c.table);
        EXPECT_EQ(routes.interfaces, c.interfaces);
        EXPECT_EQ(routes.badLine, c.badLine);
    }
}

}  // namespace
