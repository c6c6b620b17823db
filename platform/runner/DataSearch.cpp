/*
 * Picks the data folder by trying candidates in order and testing each for its build list.
 */
#include "platform/runner/DataSearch.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/DataDirectory.hpp"

namespace cc {

namespace {

bool holdsData(const std::string& folder) {
    std::error_code ec;
    // With the error code, a file system error counts as no data instead of throwing.
    return std::filesystem::is_regular_file(DataDirectory(folder).buildList(), ec);
}

}  // namespace

std::string findDataDirectory(const std::string& chosen, const std::string& executableDir,
                              const std::string& fallback) {
    // Taken without a check, so a mistyped folder is not silently replaced by another.
    if (!chosen.empty()) return chosen;
    if (!executableDir.empty()) {
        std::error_code ec;
        // Resolves the ".." and accepts a path that does not exist, which holdsData() then turns
        // down.
        const auto installed = std::filesystem::weakly_canonical(
            std::filesystem::path(executableDir) / kInstalledDataFromExecutable, ec);
        if (!ec && holdsData(installed.string())) return installed.string();
    }
    if (holdsData(".")) return ".";
    return fallback;
}

}  // namespace cc
