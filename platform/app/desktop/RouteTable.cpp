/*
 * Reads the text of the kernel's IPv4 and IPv6 route tables and gathers the interfaces of their
 * default routes. Both parsers walk the text with forEachLine(), split each line with fields(),
 * check its form and pass default routes to add(), which applies the shared filter. They stop at
 * the first line of the wrong form, note its number and give back no interfaces. No files are
 * touched here; the caller supplies the text.
 */
#include "platform/app/desktop/RouteTable.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace cc {

namespace {

// The kernel's route flags (linux/route.h).
constexpr std::uint32_t kRouteUp = 0x0001;
// A reject route answers with an error instead of carrying traffic.
constexpr std::uint32_t kRouteReject = 0x0200;

// Runs of spaces and tabs count as one separator, so no field is empty. The fields are views into
// `line` and are valid as long as its text is.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Exactly `digits` hexadecimal digits (any number when 0).
std::optional<std::uint32_t> hex(std::string_view text, std::size_t digits = 0) {
    // Eight digits are the most that 32 bits hold.
    if (text.empty() || (digits && text.size() != digits) || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character it cannot use, so the end is checked as well: 1g is
    // refused, not read as 1.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An IPv6 address has 128 bits, too many for hex(), so it is compared as text.
bool allHexZeros(std::string_view text, std::size_t digits) {
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}

bool isHex(std::string_view text, std::size_t digits) {
    return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// An interface name as the kernel allows it: a path component of /sys/class/net.
bool interfaceName(std::string_view name) {
    // Linux allows 15 characters and a terminating null. The other tests keep the name from
    // pointing to another folder when it is joined to a path.
    return !name.empty() && name.size() < 16 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos;
}

void add(DefaultRoutes& routes, std::string_view interface, std::uint32_t flags) {
    if (!(flags & kRouteUp) || (flags & kRouteReject) || interface == "lo") return;
    // A second default route through the same interface adds nothing; the first one sets its place
    // in the order.
    if (std::find(routes.interfaces.begin(), routes.interfaces.end(), interface) ==
        routes.interfaces.end())
        routes.interfaces.emplace_back(interface);
}

// Calls `take` with each line that is not blank, and its number from 1.
template <typename Take>
void forEachLine(std::string_view table, Take take) {
    std::size_t number = 0;
    while (!table.empty()) {
        // find() gives npos on a last line without a newline, and min() turns that into the rest
        // of the text. The second min() keeps the cut within bounds there, where no newline
        // follows.
        const std::size_t end = std::min(table.find('\n'), table.size());
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(std::min(end + 1, table.size()));
        // Blank lines are counted though not passed on, so the numbers match those in the file.
        ++number;
        if (line.find_first_not_of(" \t\r") != std::string_view::npos && !take(line, number))
            return;
    }
}

}  // namespace

DefaultRoutes ipv4DefaultRoutes(std::string_view table) {
    DefaultRoutes routes;
    bool header = false;
    forEachLine(table, [&](std::string_view line, std::size_t number) {
        // At least one field is present, because forEachLine() skips blank lines; f[0] relies on
        // this.
        const std::vector<std::string_view> f = fields(line);
        if (!header) {
            header = f[0] == "Iface";
            if (!header) routes.badLine = number;
            return header;
        }
        std::optional<std::uint32_t> destination, flags, mask;
        // The mask is the eighth field; further fields are allowed. A shorter line leaves the
        // three values empty and is refused below.
        if (f.size() >= 8) {
            destination = hex(f[1], 8);
            flags = hex(f[3]);
            mask = hex(f[7], 8);
        }
        if (!destination || !flags || !mask || !interfaceName(f[0])) {
            routes.badLine = number;
            return false;
        }
        // Destination and mask must both be zero. The fields eth0 00000000 0102A8C0 0003 0 0 100
        // 00000000 pass, and since flags 0003 include kRouteUp, add() takes eth0.
        if (*destination == 0 && *mask == 0) add(routes, f[0], *flags);
        return true;
    });
    // Covers a table with no lines but blank ones. Such an IPv6 table is fine, as it has no header
    // to miss.
    if (!header && !routes.badLine) routes.badLine = 1;  // not even the header
    if (routes.badLine) routes.interfaces.clear();
    return routes;
}

DefaultRoutes ipv6DefaultRoutes(std::string_view table) {
    DefaultRoutes routes;
    forEachLine(table, [&](std::string_view line, std::size_t number) {
        const std::vector<std::string_view> f = fields(line);
        std::optional<std::uint32_t> prefix, flags;
        // The size is tested first, and the || chain below reaches f[9] only when prefix was read,
        // which takes ten fields.
        if (f.size() == 10 && isHex(f[0], 32) && isHex(f[2], 32) && isHex(f[4], 32)) {
            prefix = hex(f[1], 2);
            flags = hex(f[8], 8);
        }
        if (!prefix || !flags || !interfaceName(f[9])) {
            routes.badLine = number;
            return false;
        }
        // Prefix length 00 with an address of 32 zeros is ::/0, the IPv6 default route.
        if (*prefix == 0 && allHexZeros(f[0], 32)) add(routes, f[9], *flags);
        return true;
    });
    if (routes.badLine) routes.interfaces.clear();
    return routes;
}

}  // namespace cc
