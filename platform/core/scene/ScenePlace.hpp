#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene/StrictJson.hpp"

namespace cc::scene {

// A place in a scene document as the scene loader's errors name it: the
// object path (names down to the object, then the component type), then the
// field and the steps inside it: `objects/A/B/Probe: field "rows": [0]: label`.
// Objects not yet read, or without a usable name, are shown by their place.
[[nodiscard]] std::string scenePlace(const nlohmann::json& document,
                                     const std::vector<JsonStep>& at);

// A place in any other document: its keys and places joined by '/'
// (`scenes/3/file`), empty for the document itself.
[[nodiscard]] std::string plainPlace(const std::vector<JsonStep>& at);

}  // namespace cc::scene
