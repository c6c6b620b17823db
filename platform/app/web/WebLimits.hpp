#pragma once

#include <cstddef>

namespace cc {

// Bounds on every request: a slow or hostile server costs at most this much.
struct WebLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    // A text is a link or a status line: longer ones are cut here.
    std::size_t maxTextBytes = 64 * 1024;
    // A text larger than this is not read at all.
    std::size_t maxTextTransferBytes = 1024 * 1024;
    // Byte bodies (pictures) above this are refused.
    std::size_t maxBytes = 4 * 1024 * 1024;
};

}  // namespace cc
