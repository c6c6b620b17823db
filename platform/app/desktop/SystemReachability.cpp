/*
 * Judges from the kernel's files whether the machine has a way out, and whether that is a local
 * network or a mobile carrier. read() serves a cached reading and calls readFiles() when it is too
 * old. That collects the default-route interfaces of both IP versions, then asks /sys about each
 * until one decides the answer. No packet is sent: a route shows a way out, not that a server
 * answers.
 */
#include "platform/app/desktop/SystemReachability.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/desktop/RouteTable.hpp"

namespace cc {

namespace {

// A router's full table would be megabytes; the main loop does not read that.
constexpr std::size_t kMaxTableBytes = 256 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct FileText {
    std::string text;
    std::string error;  // empty when read whole
    bool missing = false;
};

// On an error the text may be partial, so callers look at `error` before they use it. `missing`
// singles out a file that does not exist.
FileText readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileText out;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        out.missing = errno == ENOENT;
        out.error = "cannot read " + path.string() + " (" + std::strerror(errno) + ")";
        return out;
    }
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
        out.text.append(buffer, n);
        // Checked after each block, so at most one buffer of 4096 bytes beyond the limit is held.
        if (out.text.size() > maxBytes) {
            out.error =
                path.string() + " is larger than " + std::to_string(maxBytes / 1024) + " KiB";
            return out;
        }
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(file.get()))
        out.error = "cannot read " + path.string() + " (" + std::strerror(errno) + ")";
    return out;
}

std::string firstLine(const std::string& text) {
    // Without a newline find() gives npos, and substr then returns the whole text.
    return text.substr(0, text.find('\n'));
}

// The defaults stand when /sys cannot be read: the interface counts as up and as no carrier link.
struct Interface {
    bool up = true;
    bool carrier = false;
};

// Where /sys says nothing of an interface (not mounted in some containers),
// its route alone counts.
Interface interfaceState(const std::filesystem::path& sysClassNet, const std::string& name) {
    Interface state;
    const FileText operstate = readSmallFile(sysClassNet / name / "operstate", 64);
    // "unknown" is what tunnels and ppp links say while they carry traffic.
    if (operstate.error.empty()) {
        const std::string s = firstLine(operstate.text);
        state.up = s == "up" || s == "unknown";
    }
    const FileText uevent = readSmallFile(sysClassNet / name / "uevent", 4096);
    // The newlines added at both ends let the search match a whole line, even the first or last:
    // DEVTYPE=wwan matches, DEVTYPE=wwan2 does not.
    if (uevent.error.empty())
        state.carrier = ("\n" + uevent.text + "\n").find("\nDEVTYPE=wwan\n") != std::string::npos;
    return state;
}

}  // namespace

SystemReachability::SystemReachability() : SystemReachability(Places(), std::chrono::seconds(1)) {}

SystemReachability::SystemReachability(Places places, std::chrono::steady_clock::duration refresh)
    : m_places(std::move(places)), m_refresh(refresh) {}

ReachabilityReading SystemReachability::read() {
    const auto now = std::chrono::steady_clock::now();
    // The first call finds no earlier time and reads at once. Later calls within the refresh time
    // get the stored reading, problems included, so polling often costs little.
    if (!m_readAt || now - *m_readAt >= m_refresh) {
        m_last = readFiles();
        m_readAt = now;
    }
    return m_last;
}

ReachabilityReading SystemReachability::readFiles() const {
    ReachabilityReading reading;
    // A table that cannot be read or understood is no proof of being offline, so the state becomes
    // ViaLocalNetwork and the reason goes along with it.
    const auto problem = [&](std::string why) {
        reading.state = Reachability::ViaLocalNetwork;
        reading.problem = std::move(why);
        return reading;
    };
    const std::filesystem::path v4Path = m_places.procNet / "route";
    const FileText v4 = readSmallFile(v4Path, kMaxTableBytes);
    if (!v4.error.empty()) return problem(v4.error);
    const DefaultRoutes v4Routes = ipv4DefaultRoutes(v4.text);
    if (v4Routes.badLine)
        return problem(v4Path.string() + " line " + std::to_string(v4Routes.badLine) +
                       " is not a route");
    std::vector<std::string> interfaces = v4Routes.interfaces;

    // Without IPv6 in the kernel there is no table, and nothing amiss.
    const std::filesystem::path v6Path = m_places.procNet / "ipv6_route";
    const FileText v6 = readSmallFile(v6Path, kMaxTableBytes);
    // A missing table leaves the text empty, which parses to no routes and no bad line.
    if (!v6.error.empty() && !v6.missing) return problem(v6.error);
    const DefaultRoutes v6Routes = ipv6DefaultRoutes(v6.text);
    if (v6Routes.badLine)
        return problem(v6Path.string() + " line " + std::to_string(v6Routes.badLine) +
                       " is not a route");
    // An interface with default routes in both tables appears twice; that costs a second look at
    // its files and does not change the result.
    interfaces.insert(interfaces.end(), v6Routes.interfaces.begin(), v6Routes.interfaces.end());

    reading.state = Reachability::NotReachable;
    // A local interface that is up settles the answer, while a carrier one only holds it until a
    // local one turns up. With wwan0 and wlan0 both up the result is ViaLocalNetwork in either
    // order; with wwan0 alone it is ViaCarrier, and with none up NotReachable.
    for (const std::string& name : interfaces) {
        const Interface state = interfaceState(m_places.sysClassNet, name);
        if (!state.up) continue;
        // A phone on Wi-Fi says Wi-Fi even with its modem up.
        if (!state.carrier) {
            reading.state = Reachability::ViaLocalNetwork;
            break;
        }
        reading.state = Reachability::ViaCarrier;
    }
    return reading;
}

std::unique_ptr<ReachabilityProbe> makeSystemReachability() {
    return std::make_unique<SystemReachability>();
}

}  // namespace cc
