#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/app/PictureKeeper.hpp"

namespace cc {

// An environment variable's value, or none: the process's, or a test's table.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
[[nodiscard]] EnvironmentLookup processEnvironment();

// The player's pictures folder as the desktop names it: XDG_PICTURES_DIR
// from the environment, else from the user's user-dirs.dirs, else
// ~/Pictures where it exists, else home. Empty when not even home is known.
[[nodiscard]] std::filesystem::path picturesFolder(const EnvironmentLookup& environment);

// Writes each picture into "Cookie Cottage" in the pictures folder, which it
// makes when missing; never over a file that is there.
class PicturesFolderKeeper final : public PictureKeeper {
public:
    explicit PicturesFolderKeeper(EnvironmentLookup environment = processEnvironment())
        : m_environment(std::move(environment)) {}

    KeptPicture keep(std::span<const unsigned char> png, const std::tm& taken) override;

private:
    EnvironmentLookup m_environment;
};

}  // namespace cc
