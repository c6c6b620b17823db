#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cc {

// What a request wants back: a text (cut at the text cap) or raw bytes
// (refused above the byte cap).
enum class WebBody { Text, Bytes };

// Why no usable answer came. `None` means the server answered: look at the
// HTTP status then.
enum class WebError {
    None,
    BadUrl,        // not an http or https address; nothing was sent
    NoConnection,  // offline, or the host name did not resolve
    Refused,       // nobody listens at that address
    Timeout,       // no connection or no whole answer in time
    NoAnswer,      // the connection broke or the answer was short
    NotHttp,       // the server answered, but not in HTTP (no or a garbled status line)
    TooLarge,      // a byte body above its cap
    Cancelled,     // the engine stopped or the waiting routine went away
};

struct WebResult {
    // The request reached an outcome (answered or failed); false when it was cancelled.
    bool done = false;
    WebError error = WebError::None;
    // The HTTP status of the answer; 0 without one.
    int status = 0;
    std::string body;
    // The length the server declared, when it declared one.
    std::optional<std::uint64_t> contentLength;
    // A text body longer than its cap: `body` holds the start of it.
    bool cut = false;
    // The transport's own words on a failure, for the log.
    std::string detail;

    [[nodiscard]] bool networkError() const { return error != WebError::None; }
    // Answered with a 2xx status.
    [[nodiscard]] bool succeeded() const {
        return done && !networkError() && status >= 200 && status < 300;
    }
};

[[nodiscard]] std::string_view describe(WebError error);
// One phrase for a result that did not succeed: "refused (...)", "HTTP 404".
[[nodiscard]] std::string describeFailure(const WebResult& result);
// A body as it may stand on one log line: control characters escaped, cut
// after `limit` bytes.
[[nodiscard]] std::string bodyForLog(std::string_view body, std::size_t limit = 200);

}  // namespace cc
