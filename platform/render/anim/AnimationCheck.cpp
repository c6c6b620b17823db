/*
 * Walks the library's folder, collects the clip and controller files in a fixed order and loads
 * each through the library by its name relative to that folder, stopping at the first that gives
 * no value.
 */
#include "platform/render/anim/AnimationCheck.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/render/anim/AnimationLibrary.hpp"

namespace cc {

namespace {

constexpr std::string_view kClip = ".clip.json", kController = ".controller.json";

// The strict > means that a name made of the suffix alone does not match.
bool endsWith(std::string_view s, std::string_view end) {
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

std::string firstBrokenAnimation(AnimationLibrary& library) {
    namespace fs = std::filesystem;
    const fs::path root(library.directory());
    std::vector<std::string> names;  // relative, with their suffix
    std::error_code ec;
    // increment(ec) reports a failure in ec instead of throwing; that ends the walk, and the check
    // below tells it from a finished one.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().lexically_relative(root).generic_string();
        if (endsWith(name, kClip) || endsWith(name, kController)) names.push_back(name);
    }
    if (ec)
        return "the animations in " + root.string() + " cannot be listed (" + ec.message() + ")";
    // Clips first, so that a damaged clip is named as itself, not as a controller's state.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool aClip = endsWith(a, kClip), bClip = endsWith(b, kClip);
        return aClip != bClip ? aClip : a < b;
    });
    for (const std::string& name : names) {
        if (endsWith(name, kClip)) {
            // The library adds folder and suffix itself, so "ui/door.clip.json" is asked for as
            // "ui/door".
            const auto loaded = library.clip(name.substr(0, name.size() - kClip.size()));
            if (!loaded.value) return loaded.error;
        } else {
            const auto loaded =
                library.controller(name.substr(0, name.size() - kController.size()));
            if (!loaded.value) return loaded.error;
        }
    }
    return {};
}

}  // namespace cc
