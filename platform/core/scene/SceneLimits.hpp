#pragma once

#include <cstddef>

namespace cc::scene {

// What one scene or build-list file may ask for (scenes/README.md, "Limits").
// They keep loading bounded in time, memory and stack, whatever a file holds;
// the game's own scenes stay far below them.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxJsonDepth = 64;       // nested arrays and objects
inline constexpr int kMaxObjectDepth = 32;             // an object and its parents
inline constexpr int kMaxTemplateDepth = 16;           // templates used inside templates
inline constexpr long long kMaxInstances = 1000;       // per template use
inline constexpr std::size_t kMaxObjects = 20000;      // per scene
inline constexpr std::size_t kMaxExpansion = 2000000;  // values that templates fill in, per scene
inline constexpr int kMaxForBound = 1000000;           // |first|, |last| of a template's "for"
inline constexpr std::size_t kMaxBuildScenes = 1000;   // entries of the build list
inline constexpr std::size_t kMaxNameLength = 100;  // an object's name: every error path holds it

// What the prefab files one scene uses hold together.
inline constexpr std::size_t kMaxPrefabBytes = kMaxFileBytes;

}  // namespace cc::scene
