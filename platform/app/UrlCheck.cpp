/*
 * Decides whether a URL may be opened and makes refused ones fit for a log line. urlRefusal() runs
 * its tests in a fixed order and returns the first reason found, so each later test can rely on
 * the earlier ones. printableUrl() makes no such assumptions, since it also has to quote URLs that
 * failed those tests.
 */
#include "platform/app/UrlCheck.hpp"

#include <cstdio>

namespace cc {

namespace {

bool isUrlCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // A null byte is refused too: the view made from the literal leaves out its terminator.
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string hex(unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

std::optional<std::string> urlRefusal(std::string_view url) {
    if (url.empty()) return "the URL is empty";
    if (url.size() > kMaxUrlLength)
        return "the URL is longer than " + std::to_string(kMaxUrlLength) + " characters";
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (!isUrlCharacter(c))
            return "the URL holds a character not allowed in a URL (" + hex(c) + ")";
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "the URL has no scheme";
    const std::string scheme = lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return "the scheme \"" + scheme + "\" is not allowed (only http, https and market)";
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "expected \"" + scheme + "://\"";
    const std::string_view after = rest.substr(2);
    if (after.empty()) return "the URL names nothing after \"" + scheme + "://\"";
    if (scheme != "market" && (after[0] == '/' || after[0] == '?' || after[0] == '#'))
        return "the URL has no host";
    return std::nullopt;
}

std::string printableUrl(std::string_view url, std::size_t limit) {
    std::string out;
    // The limit counts input characters, so the result can be longer: an escaped one takes four.
    for (std::size_t i = 0; i < url.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\')
            out += hex(c);
        else
            out += static_cast<char>(c);
    }
    if (url.size() > limit) out += "...";
    return out;
}

}  // namespace cc
