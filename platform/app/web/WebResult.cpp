/*
 * Puts web results into words for messages and logs. describeFailure() picks between the error's
 * phrase and the HTTP status, and passes any detail through bodyForLog(), which keeps text from
 * outside on one line and short.
 */
#include "platform/app/web/WebResult.hpp"

#include <cstdio>

namespace cc {

std::string_view describe(WebError error) {
    switch (error) {
        case WebError::None:
            return "answered";
        case WebError::BadUrl:
            return "not an http or https address";
        case WebError::NoConnection:
            return "no connection";
        case WebError::Refused:
            return "connection refused";
        case WebError::Timeout:
            return "timed out";
        case WebError::NoAnswer:
            return "no whole answer";
        case WebError::NotHttp:
            return "the server's answer is not HTTP";
        case WebError::TooLarge:
            return "too large";
        case WebError::Cancelled:
            return "cancelled";
    }
    // Reached only by a value that matches no case above.
    return "unknown error";
}

std::string describeFailure(const WebResult& result) {
    if (!result.done && !result.networkError()) return "not done";
    if (result.networkError()) {
        std::string text(describe(result.error));
        if (!result.detail.empty()) text += " (" + bodyForLog(result.detail, 120) + ")";
        return text;
    }
    // No check for success here: a finished result with status 200 gives "HTTP 200", so the caller
    // decides what counts as a failure.
    return "HTTP " + std::to_string(result.status);
}

std::string bodyForLog(std::string_view body, std::size_t limit) {
    std::string out;
    out.reserve(std::min(body.size(), limit) + 8);
    for (std::size_t i = 0; i < body.size() && i < limit; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test below as
        // control characters; unsigned, they go through unchanged and UTF-8 stays readable.
        const auto c = static_cast<unsigned char>(body[i]);
        if (c < 0x20 || c == 0x7f) {
            // An escape takes four characters and a terminator: a newline becomes \x0a. The limit
            // counts input bytes, so escapes can make the output longer than it.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (body.size() > limit) out += "...";
    return out;
}

}  // namespace cc
