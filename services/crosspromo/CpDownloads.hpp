#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/app/web/WebResult.hpp"
#include "services/crosspromo/cpManager.hpp"

namespace cc {
class Component;
}

namespace game {

// Why a downloaded or preset link may not be stored or opened: only http,
// https and the store's market:// form, without spaces, control characters
// or a leading '-'.
[[nodiscard]] std::optional<std::string> cpLinkRefusal(std::string_view link);

// Each takes a finished download into one field of the entry. A failure (no
// answer, an HTTP error status, a refused body) logs one line and leaves the
// entry as it was. Returns whether the field was updated.
bool takeStatus(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result);
bool takeLink(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result);
bool takePicture(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result);

}  // namespace game
