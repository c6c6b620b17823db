// Any bytes as a downloaded link, status text or picture. The first byte
// picks the check; what a check lets through must keep its promises.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/app/UrlCheck.hpp"
#include "platform/app/web/WebResult.hpp"
#include "platform/render/PictureHeader.hpp"
#include "services/crosspromo/CpDownloads.hpp"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

bool printable(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Schemes are case-insensitive: "HTTPS://" is https.
bool startsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

void checkLink(std::string_view link) {
    if (!game::cpLinkRefusal(link)) {
        // Taken: nothing the URL opener could read as an option or a second argument.
        require(!link.empty() && link.front() != '-');
        require(link.size() <= cc::kMaxUrlLength);
        require(printable(link) && link.find(' ') == std::string_view::npos);
        require(startsWith(link, "http://") || startsWith(link, "https://") ||
                startsWith(link, "market://"));
    }
    require(printable(cc::printableUrl(link)));
}

void checkStatus(std::string_view body) {
    const std::string line = cc::bodyForLog(body);
    require(printable(line));
}

void checkPicture(std::string_view bytes) {
    const cc::PictureCheck header = cc::readPictureHeader(bytes);
    require(header.header.has_value() != !header.refusal.empty());
    const cc::PictureCheck check = cc::checkPictureBytes(bytes, bytes.size());
    if (check.header) {
        require(check.header->width >= 1 && check.header->width <= cc::kMaxPictureSide);
        require(check.header->height >= 1 && check.header->height <= cc::kMaxPictureSide);
        require(bytes.size() <= cc::kMaxPictureBytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            checkLink(rest);
            break;
        case 1:
            checkStatus(rest);
            break;
        default:
            checkPicture(rest);
            break;
    }
    return 0;
}
