/*
 * Keeps each kind of text in a file of its own under the user's configuration or state folder. A
 * read tells a missing file, which is an empty answer, from one that cannot be used, which throws
 * KeptStoreError. A write goes through TemporaryFile in a fixed order: write, sync the file,
 * rename, sync the folder. Failed system calls in that chain throw with the text of errno.
 */
#include "platform/app/desktop/KeptFiles.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/scene/StrictJson.hpp"

namespace cc {

namespace fs = std::filesystem;

namespace {

// Bounds what read() takes into memory; write() does not check it.
constexpr std::size_t kMaxKeptBytes = 64 * 1024;

[[noreturn]] void failWithErrno(const std::string& doing) {
    throw KeptStoreError(doing + ": " + std::strerror(errno));
}

// An environment folder counts only when absolute, as the XDG rules say.
std::optional<fs::path> absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return std::nullopt;
    return fs::path(value);
}

// A temporary file beside the kept one, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& beside) {
        // For settings.json the pattern is .settings.json.XXXXXX in the same folder. The same
        // folder means the same file system, without which rename() could not replace the target
        // in one step.
        std::string pattern =
            (beside.parent_path() / ("." + beside.filename().string() + ".XXXXXX")).string();
        // mkstemp overwrites the six X in place, so it needs a writable buffer ending in a null
        // character.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_fd = mkstemp(name.data());
        // When this throws, the destructor does not run, so there is no file to remove.
        if (m_fd < 0) failWithErrno("no temporary file could be made");
        m_path = name.data();
    }
    ~TemporaryFile() {
        if (m_fd >= 0) ::close(m_fd);
        if (!m_renamed) ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void writeAll(std::string_view text) {
        while (!text.empty()) {
            // write() may take fewer bytes than offered; the loop goes on with the rest. EINTR
            // means a signal came before anything was written, so the same bytes are offered
            // again.
            const ssize_t n = ::write(m_fd, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failWithErrno("writing failed");
            text.remove_prefix(static_cast<std::size_t>(n));
        }
        // Must come before the rename: otherwise a power cut could leave the final name on a file
        // whose text was never stored.
        if (::fsync(m_fd) != 0) failWithErrno("the text did not reach the disk");
        const int fd = m_fd;
        // Cleared before close(), so that the destructor does not close the same number again when
        // closing fails.
        m_fd = -1;
        if (::close(fd) != 0) failWithErrno("closing failed");
    }

    void renameTo(const fs::path& target) {
        if (::rename(m_path.c_str(), target.c_str()) != 0) failWithErrno("renaming failed");
        // From here the temporary name is gone, and the destructor has nothing to unlink.
        m_renamed = true;
    }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_renamed = false;
};

// So that the rename itself survives a power cut.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) failWithErrno("the folder could not be opened");
    const int synced = ::fsync(fd);
    ::close(fd);
    // The new text is already in place by now; the exception says that it may not outlast a power
    // cut.
    if (synced != 0) failWithErrno("the folder did not reach the disk");
}

}  // namespace

std::optional<KeptFiles::Folders> KeptFiles::fromEnvironment() {
    const std::optional<fs::path> home = absoluteFolder("HOME");
    std::optional<fs::path> config = absoluteFolder("XDG_CONFIG_HOME");
    std::optional<fs::path> state = absoluteFolder("XDG_STATE_HOME");
    // Each folder falls back by itself: with HOME=/home/x and XDG_STATE_HOME=/s the results are
    // /home/x/.config/cookie-cottage and /s/cookie-cottage. HOME may be missing when both
    // variables are set.
    if (!config && home) config = *home / ".config";
    if (!state && home) state = *home / ".local" / "state";
    if (!config || !state) return std::nullopt;
    return Folders{*config / "cookie-cottage", *state / "cookie-cottage"};
}

fs::path KeptFiles::file(Kept what) const {
    return what == Kept::Settings ? m_folders.config / "settings.json"
                                  : m_folders.state / "progress.json";
}

std::optional<std::string> KeptFiles::read(Kept what) {
    const fs::path path = file(what);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing file can set ec as well, and it is no error here.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) throw KeptStoreError(ec.message());
    // fs::status follows links, so a link to a regular file passes; a folder or a pipe does not.
    if (!fs::is_regular_file(status)) throw KeptStoreError("not a file");
    const std::optional<scene::FileText> text = scene::readFileText(path.string(), kMaxKeptBytes);
    if (!text) throw KeptStoreError("it could not be opened");
    if (text->tooLarge) throw KeptStoreError("larger than 64 KiB");
    return text->text;
}

void KeptFiles::write(Kept what, std::string_view text) {
    const fs::path path = file(what);
    std::error_code ec;
    // Folders that already exist are no error.
    fs::create_directories(path.parent_path(), ec);
    if (ec) throw KeptStoreError("its folder could not be made: " + ec.message());
    TemporaryFile temporary(path);
    temporary.writeAll(text);
    temporary.renameTo(path);
    syncFolder(path.parent_path());
}

std::unique_ptr<KeptStore> makeKeptStore() {
    std::optional<KeptFiles::Folders> folders = KeptFiles::fromEnvironment();
    if (!folders)
        throw KeptStoreError("neither HOME nor XDG_CONFIG_HOME and XDG_STATE_HOME name a folder");
    return std::make_unique<KeptFiles>(std::move(*folders));
}

}  // namespace cc
