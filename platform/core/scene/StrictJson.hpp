#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace cc::scene {

// One step from a document's root towards a value: a key of an object, or a
// place in an array.
struct JsonStep {
    bool inArray = false;
    std::size_t index = 0;
    std::string key;
};

// Why a text was not taken as a document.
struct JsonProblem {
    std::vector<JsonStep> at;  // the container (and key or place) where it was found
    std::string what;
    bool syntax = false;  // not JSON at all: `what` gives the line and the column
};

struct JsonRead {
    nlohmann::json document;  // with a problem: what was read before it
    std::optional<JsonProblem> problem;
};

// Parses one JSON document without recursion, so that nothing later recurses
// deeper than `maxDepth` containers. Refuses a key that appears twice in an
// object (the second would silently win) and numbers beyond a double's range.
[[nodiscard]] JsonRead readStrictJson(std::string_view text, std::size_t maxDepth);

// A whole file, or nothing when it cannot be opened. `tooLarge` is set (and
// the text left empty) when the file holds more than maxBytes.
struct FileText {
    std::string text;
    bool tooLarge = false;
};
[[nodiscard]] std::optional<FileText> readFileText(const std::string& path, std::size_t maxBytes);

}  // namespace cc::scene
