/*
 * Finds the player's pictures folder and saves PNG data there under a name that is still free.
 * picturesFolder() tries its sources in order and takes the first that gives an answer.
 * PicturesFolderKeeper::keep() then tries one numbered name after another through writeNew(),
 * which creates a file only where none exists. Variables are read through a lookup function passed
 * in, not straight from the process.
 */
#include "platform/app/desktop/PicturesFolder.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace cc {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so the next source gets its turn.
std::optional<std::string> nonEmpty(const EnvironmentLookup& environment, std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" (or an
// absolute path); anything else is not the pictures folder.
std::optional<fs::path> picturesLine(std::string_view line, const fs::path& home) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    // The key must start the line, so comment lines and indented ones do not match.
    if (line.substr(0, key.size()) != key) return std::nullopt;
    line.remove_prefix(key.size());
    const std::size_t end = line.find('"');
    if (end == std::string_view::npos) return std::nullopt;
    line = line.substr(0, end);
    constexpr std::string_view homeVariable = "$HOME";
    if (line.substr(0, homeVariable.size()) == homeVariable) {
        // With home /home/x, $HOME/Bilder gives /home/x/Bilder and $HOME/ gives /home/x. The
        // slashes must go, because joining a path that starts with one would replace home instead
        // of extending it.
        line.remove_prefix(homeVariable.size());
        while (!line.empty() && line.front() == '/') line.remove_prefix(1);
        return line.empty() ? home : home / fs::path(line);
    }
    // A relative folder has no known base here, so it is turned down.
    if (line.empty() || line.front() != '/') return std::nullopt;
    return fs::path(line);
}

std::optional<fs::path> fromUserDirs(const EnvironmentLookup& environment, const fs::path& home) {
    const std::optional<std::string> config = nonEmpty(environment, "XDG_CONFIG_HOME");
    const fs::path file = (config ? fs::path(*config) : home / ".config") / "user-dirs.dirs";
    // A file that cannot be opened yields no lines, and so no folder. When several lines match,
    // the last one wins, as with assignments in a shell.
    std::ifstream in(file);
    std::optional<fs::path> found;
    for (std::string line; std::getline(in, line);)
        if (auto folder = picturesLine(line, home)) found = std::move(folder);
    return found;
}

bool isFolder(const fs::path& path) {
    // With an error code the test does not throw on file system errors; a path that cannot be
    // examined counts as no folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

// Returns an empty text on success, else the problem. `taken` is set when the open fails, and
// tells keep() whether another name could help.
std::string writeNew(const fs::path& file, std::span<const unsigned char> png, bool& taken) {
    // "x": never over a file that is there, even one made a moment ago.
    std::FILE* out = std::fopen(file.c_str(), "wbx");
    if (!out) {
        taken = errno == EEXIST;
        return "cannot write " + file.string() + ": " + std::strerror(errno);
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    // Saved at once, since fclose may change errno.
    const int writeErrno = errno;
    // fwrite may leave data in the buffer, so a full disk can show itself only when fclose flushes
    // it. Both results must be good.
    const bool closed = std::fclose(out) == 0;
    if (written && closed) return {};
    std::error_code ignored;  // the half-written file must not look like a picture
    fs::remove(file, ignored);
    return "cannot write " + file.string() + ": " + std::strerror(written ? errno : writeErrno);
}

}  // namespace

EnvironmentLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null character, which getenv requires; hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

fs::path picturesFolder(const EnvironmentLookup& environment) {
    const std::optional<std::string> home = nonEmpty(environment, "HOME");
    // Looked up before HOME is required, so this variable alone is enough.
    if (const auto fromEnvironment = nonEmpty(environment, "XDG_PICTURES_DIR"))
        return fs::path(*fromEnvironment);
    if (!home) return {};
    if (auto folder = fromUserDirs(environment, *home)) return *folder;
    const fs::path pictures = fs::path(*home) / "Pictures";
    // The Pictures folder is not created here; without it, home itself is the answer.
    return isFolder(pictures) ? pictures : fs::path(*home);
}

KeptPicture PicturesFolderKeeper::keep(std::span<const unsigned char> png, const std::tm& taken) {
    const fs::path base = picturesFolder(m_environment);
    // An empty path must stop here: joined with the folder name, it would give a path relative to
    // the working directory.
    if (base.empty()) return {false, {}, "no pictures folder: HOME is not set"};
    const fs::path folder = base / "Cookie Cottage";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return {false, {}, "cannot make the folder " + folder.string() + ": " + error.message()};
    // A thousand pictures in one second is more than a child can take.
    for (int copy = 1; copy <= 1000; ++copy) {
        const fs::path file = folder / pictureFileName(taken, copy);
        bool nameTaken = false;
        std::string problem = writeNew(file, png, nameTaken);
        if (problem.empty()) return {true, file.string(), {}};
        // Only a taken name is worth another try. A full disk or a missing permission would fail
        // for the next name too.
        if (!nameTaken) return {false, {}, std::move(problem)};
    }
    return {false, {}, "every name for a picture of this second is taken in " + folder.string()};
}

std::unique_ptr<PictureKeeper> makePictureKeeper() {
    return std::make_unique<PicturesFolderKeeper>();
}

}  // namespace cc
