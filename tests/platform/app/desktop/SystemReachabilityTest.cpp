#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/desktop/SystemReachability.hpp"
#include "tests/platform/web/FixtureServer.hpp"

namespace {

namespace fs = std::filesystem;
using cc::Reachability;

// The name becomes a folder under sys/class/net, so it has to match the interface named in the
// route text.
struct Interface {
    std::string name;
    std::optional<std::string> operstate;  // none: /sys does not have it
    std::string uevent;
};

// The files a machine's kernel shows, in a scratch folder.
struct Machine {
    // With std::nullopt no file is written, which for this table is a problem.
    std::optional<std::string> route;
    // Here std::nullopt is a kernel without IPv6 and no problem; an empty string writes an empty
    // table, which is valid.
    std::optional<std::string> ipv6Route;
    std::vector<Interface> interfaces;
};

const std::string kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Destination and mask are both zero, which makes it a default route; flags 0003 say it is up and
// has a gateway.
std::string defaultVia(const char* iface) {
    return std::string(iface) + "\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
}

std::string ipv6DefaultVia(const char* iface) {
    const std::string zeros = "00000000000000000000000000000000";
    return zeros + " 00 " + zeros + " 00 fd000000000000000000000000000001 00000400 00000001 " +
           "00000000 00000003 " + iface + "\n";
}

// In the cases below only the modem has uevent text; the other interfaces leave it empty and count
// as local network.
const std::string kWwan = "DEVTYPE=wwan\nINTERFACE=wwan0\nIFINDEX=5\n";

class SystemReachabilityTest : public testing::Test {
protected:
    // Can be called again within a test. The paths it returns stay the same, so a probe built
    // earlier sees the new files.
    cc::SystemReachability::Places lay(const Machine& m) const {
        const fs::path proc = dir.path() / "proc/net";
        const fs::path sys = dir.path() / "sys/class/net";
        // Without this, files of the previous Machine would remain: the case without IPv6 would
        // find the ipv6_route written by the IPv6-only case before it.
        fs::remove_all(dir.path() / "proc");
        fs::remove_all(dir.path() / "sys");
        fs::create_directories(proc);
        fs::create_directories(sys);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a probe reads it.
        if (m.route) std::ofstream(proc / "route") << *m.route;
        if (m.ipv6Route) std::ofstream(proc / "ipv6_route") << *m.ipv6Route;
        for (const Interface& i : m.interfaces) {
            fs::create_directories(sys / i.name);
            // The state ends in a newline, as in the kernel's own file, so the probe has to
            // recognise "up" with it there.
            if (i.operstate) std::ofstream(sys / i.name / "operstate") << *i.operstate << '\n';
            std::ofstream(sys / i.name / "uevent") << i.uevent;
        }
        return {proc, sys};
    }

    cc::testing::ScratchDir dir;
};

// An interface with a default route counts unless its state is down, lowerlayerdown or dormant.
// One counted interface that is no modem is enough for ViaLocalNetwork, a modem alone gives
// ViaCarrier, and none gives NotReachable. With eth0 down and wwan0 up, eth0 drops out and
// ViaCarrier is left.
TEST_F(SystemReachabilityTest, TheStateOfTheWaysOut) {
    struct Case {
        const char* what;
        Machine machine;
        Reachability state;
    } cases[] = {
        {"wired",
         {kHeader + defaultVia("eth0"), "", {{"eth0", "up", ""}}},
         Reachability::ViaLocalNetwork},
        {"no default route", {kHeader, "", {{"eth0", "up", ""}}}, Reachability::NotReachable},
        {"the cable out, the route kept",
         {kHeader + defaultVia("eth0"), "", {{"eth0", "down", ""}}},
         Reachability::NotReachable},
        {"the link below is down",
         {kHeader + defaultVia("eth0"), "", {{"eth0", "lowerlayerdown", ""}}},
         Reachability::NotReachable},
        {"Wi-Fi not yet authenticated",
         {kHeader + defaultVia("wlan0"), "", {{"wlan0", "dormant", ""}}},
         Reachability::NotReachable},
        // Tunnels and ppp links carry traffic while they say "unknown".
        {"a tunnel",
         {kHeader + defaultVia("tun0"), "", {{"tun0", "unknown", ""}}},
         Reachability::ViaLocalNetwork},
        {"a mobile modem",
         {kHeader + defaultVia("wwan0"), "", {{"wwan0", "up", kWwan}}},
         Reachability::ViaCarrier},
        {"Wi-Fi beside the modem",
         {kHeader + defaultVia("wwan0") + defaultVia("wlan0"),
          "",
          {{"wwan0", "up", kWwan}, {"wlan0", "up", ""}}},
         Reachability::ViaLocalNetwork},
        {"the modem up, the cable out",
         {kHeader + defaultVia("eth0") + defaultVia("wwan0"),
          "",
          {{"eth0", "down", ""}, {"wwan0", "up", kWwan}}},
         Reachability::ViaCarrier},
        {"an IPv6-only network",
         {kHeader, ipv6DefaultVia("eth0"), {{"eth0", "up", ""}}},
         Reachability::ViaLocalNetwork},
        {"a kernel without IPv6",
         {kHeader + defaultVia("eth0"), std::nullopt, {{"eth0", "up", ""}}},
         Reachability::ViaLocalNetwork},
        // A container may not show /sys: the route alone counts.
        {"an interface /sys does not show",
         {kHeader + defaultVia("eth0"), "", {}},
         Reachability::ViaLocalNetwork},
        {"an interface without its state",
         {kHeader + defaultVia("eth0"), "", {{"eth0", {}, ""}}},
         Reachability::ViaLocalNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new probe for each case, so no answer kept from the case before can be returned.
        cc::SystemReachability probe(lay(c.machine), std::chrono::seconds(0));
        const cc::ReachabilityReading r = probe.read();
        EXPECT_EQ(r.state, c.state);
        // A missing IPv6 table, /sys entry or operstate is an ordinary condition and must not be
        // reported.
        EXPECT_EQ(r.problem, "");
    }
}

// What cannot be read is said, and the run goes on as online.
TEST_F(SystemReachabilityTest, ATableThatCannotBeReadIsAProblemCountedAsOnline) {
    // The last table holds 300 * 1024 = 307,200 spaces after its header, more than the 262,144
    // bytes that 256 KiB allows.
    struct Case {
        const char* what;
        Machine machine;
        std::string problem;  // after the scratch folder's path
    } cases[] = {
        {"no IPv4 table", {std::nullopt, "", {}}, "/proc/net/route (No such file or directory)"},
        {"a line that is not a route",
         {kHeader + defaultVia("eth0") + "eth1 x\n", "", {{"eth0", "down", ""}}},
         "/proc/net/route line 3 is not a route"},
        {"an IPv6 line that is not a route",
         {kHeader, "garbage\n", {}},
         "/proc/net/ipv6_route line 1 is not a route"},
        {"a table too large for the main loop",
         {kHeader + std::string(300 * 1024, ' '), "", {}},
         "/proc/net/route is larger than 256 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cc::SystemReachability probe(lay(c.machine), std::chrono::seconds(0));
        const cc::ReachabilityReading r = probe.read();
        EXPECT_EQ(r.state, Reachability::ViaLocalNetwork);
        // Only the end of the message is matched, because the scratch folder's path stands before
        // it.
        EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
    }
}

// Linux lets a folder be opened for reading and fails only at the read itself, so this is a
// different failure from a missing file.
TEST_F(SystemReachabilityTest, AnIpv6TableThatIsAFolderIsAProblem) {
    const auto places = lay({kHeader, std::nullopt, {}});
    // Has to follow lay(), which clears the proc folder. The Machine has no IPv6 table, so the
    // name is free for a folder.
    fs::create_directories(places.procNet / "ipv6_route");
    cc::SystemReachability probe(places, std::chrono::seconds(0));
    const cc::ReachabilityReading r = probe.read();
    EXPECT_EQ(r.problem,
              "cannot read " + (places.procNet / "ipv6_route").string() + " (Is a directory)");
}

// The files are read again only once the refresh has passed.
TEST_F(SystemReachabilityTest, AnAnswerStandsUntilTheRefresh) {
    // The routes are the same in both; only the state of eth0 differs.
    const Machine wired{kHeader + defaultVia("eth0"), "", {{"eth0", "up", ""}}};
    const Machine unplugged{kHeader + defaultVia("eth0"), "", {{"eth0", "down", ""}}};
    cc::SystemReachability slow(lay(wired), std::chrono::hours(1));
    cc::SystemReachability eager(lay(wired), std::chrono::seconds(0));
    // These first reads matter: they give slow the answer it keeps for an hour. Without them its
    // first look would already find the cable out.
    ASSERT_EQ(slow.read().state, Reachability::ViaLocalNetwork);
    ASSERT_EQ(eager.read().state, Reachability::ViaLocalNetwork);
    // The returned paths are not needed, since both probes already point at this folder.
    lay(unplugged);
    EXPECT_EQ(slow.read().state, Reachability::ViaLocalNetwork);
    EXPECT_EQ(eager.read().state, Reachability::NotReachable);
}

}  // namespace
