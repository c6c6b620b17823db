#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/web/WebResult.hpp"
#include "platform/render/PictureStore.hpp"
#include "services/crosspromo/cpManager.hpp"

namespace cc {
class Component;
}

namespace game {

// Why a downloaded or preset link may not be stored or opened: only http,
// https and the store's market:// form, without spaces, control characters
// or a leading '-'.
[[nodiscard]] std::optional<std::string> cpLinkRefusal(std::string_view link);

// Held by the routine fetching one field of an entry, for as long as it does
// (a local, so it ends with the routine): the others wait for its result
// instead of fetching the same address again.
using CpClaim = std::shared_ptr<const bool>;
// A new claim, or null when `url` is being fetched or was fetched already
// (a failure is not fetched again, nor logged again, in the same run).
[[nodiscard]] CpClaim claim(cpManager::Links::Fetch& field, const std::string& url);
[[nodiscard]] inline bool claimed(const cpManager::Links::Fetch& field) {
    return !field.running.expired();
}

// Each takes a finished download into one field of the entry. A failure (no
// answer, an HTTP error status, a refused body) logs one line and leaves the
// entry as it was. Returns whether the field was updated.
bool takeStatus(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result);
bool takeLink(const cc::Component& by, cpManager::Links& entry, const cc::WebResult& result);
// A picture takes two steps: its download (false: it failed, one line),
// then, after it has decoded away from the frame, the decoded picture.
bool pictureArrived(const cc::Component& by, const cpManager::Links& entry,
                    const cc::WebResult& result);
bool takePicture(const cc::Component& by, cpManager::Links& entry, const cc::PictureLoad& load);

}  // namespace game
