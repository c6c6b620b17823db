/*
 * Looks for the game's data folder, taking the presence of the build list file as the sign of one.
 * findDataDirectory picks a folder, and dataDirectoryProblem words what is wrong with a chosen
 * one.
 */
#include "platform/runner/DataSearch.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/DataDirectory.hpp"

namespace cc {

namespace {

bool holdsData(const std::string& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(DataDirectory(folder).buildList(), ec);
}

}  // namespace

std::string dataDirectoryProblem(const std::string& chosen) {
    std::error_code ec;
    const auto status = std::filesystem::status(DataDirectory(chosen).buildList(), ec);
    // Tested before ec, since a missing file may set ec as well and would then get the vaguer
    // message.
    if (status.type() == std::filesystem::file_type::not_found)
        return "no game data there (scenes/build.json is missing)";
    if (ec) return "cannot look there (" + ec.message() + ")";
    if (!std::filesystem::is_regular_file(status))
        return "no game data there (scenes/build.json is not a file)";
    return {};
}

std::string findDataDirectory(const std::string& chosen, const std::string& executableDir,
                              const std::string& fallback) {
    // Returned unchecked, so a wrong choice is not silently replaced by another folder.
    if (!chosen.empty()) return chosen;
    if (!executableDir.empty()) {
        std::error_code ec;
        // Resolves the ".." in the path, and does so even when the folder does not exist;
        // holdsData then decides.
        const auto installed = std::filesystem::weakly_canonical(
            std::filesystem::path(executableDir) / kInstalledDataFromExecutable, ec);
        if (!ec && holdsData(installed.string())) return installed.string();
    }
    if (holdsData(".")) return ".";
    return fallback;
}

}  // namespace cc
