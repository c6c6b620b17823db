#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cc {

inline constexpr std::size_t kMaxUrlLength = 2048;

// Why the game may not open this URL, or nothing when it may. Accepted:
// `http://host...`, `https://host...` and the store's `market://...`, made
// only of the characters a URL may hold unescaped (no spaces, control
// characters, quotes, backslashes or angle brackets), at most kMaxUrlLength long.
[[nodiscard]] std::optional<std::string> urlRefusal(std::string_view url);

// The URL as it may be quoted on one log line: control characters escaped,
// cut after `limit` characters.
[[nodiscard]] std::string printableUrl(std::string_view url, std::size_t limit = 120);

}  // namespace cc
