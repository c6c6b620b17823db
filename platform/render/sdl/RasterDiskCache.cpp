/*
 * Keeps rasterised sprites on disk between runs, named by a hash of the SVG and the rasteriser's
 * version, the size and a format version. load() checks and decodes a file and marks it as used; a
 * damaged one is deleted so that store() can replace it. store() writes a part file, renames it
 * into place and trims the folder to its cap. The modification time is the time of last use, which
 * decides what trim() drops first. Several runs may share the folder, so files that vanish or are
 * half written are ordinary cases. A failure costs a log line and another rasterisation.
 */
#include "platform/render/sdl/RasterDiskCache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/sdl/KeptRaster.hpp"
#include "platform/render/sdl/QoiFile.hpp"

namespace cc {

namespace fs = std::filesystem;

namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t fingerprint(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : bytes) {
        // Where char is signed, a byte above 127 would otherwise extend its sign into the high
        // bits and give another name for the same SVG.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Another SDL_image may rasterise the same SVG differently.
std::string rasteriserVersion() {
    // The version of the library loaded at run time, which may differ from the headers built
    // against.
    const SDL_version* v = IMG_Linked_Version();
    return std::to_string(v->major) + "." + std::to_string(v->minor) + "." +
           std::to_string(v->patch);
}

// A part file this old was left by a run that stopped: writing one takes milliseconds,
// and a younger one may be another run's, being written now.
constexpr auto kPartAbandonedAfter = std::chrono::minutes(10);

// The largest raster the texture cache asks for, at QOI's worst of five bytes a pixel.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4096} * 4096 * 5 + 64;

// Current files count towards the cap, stale ones may be deleted, and foreign ones are left alone.
enum class FileKind { Current, Stale, Foreign };

// Only names this cache writes, of any version, are ever removed: the folder
// may be one the player chose.
FileKind kindOf(const std::string& name, int version, bool oldEnoughIfPartial) {
    // The groups are the version, the extension and the part ending. At most six digits keep the
    // version within what std::stoi can hold.
    static const std::regex ours(R"(v(\d{1,6})-[0-9a-f]{16}-\d+x\d+\.(png|qoi)(\.part)?)");
    static const std::regex first(R"([0-9a-f]{16}-\d+x\d+\.bmp(\.part)?)");
    std::smatch m;
    if (std::regex_match(name, m, ours)) {
        // A part file is never current, whatever its version. A young one counts as foreign so
        // that a run still writing it keeps it.
        if (m[3].matched) return oldEnoughIfPartial ? FileKind::Stale : FileKind::Foreign;
        // At version 3, a name starting with v2- is stale and one with v3- is current.
        return std::stoi(m[1].str()) == version ? FileKind::Current : FileKind::Stale;
    }
    if (std::regex_match(name, m, first))
        return !m[1].matched || oldEnoughIfPartial ? FileKind::Stale : FileKind::Foreign;
    return FileKind::Foreign;
}

// Must follow the failing call directly, before another call overwrites errno.
std::string lastError(const std::string& doing) {
    return doing + " (" + std::strerror(errno) + ")";
}

// A file written beside its final name and renamed into place once it is on
// the disk, so that neither a crash nor a power cut leaves a short file under
// that name; removed on any failure. Made exclusively: another run writing
// the same raster at the same moment keeps its own.
class PartFile {
public:
    explicit PartFile(std::string path) : m_path(std::move(path)) {
        // O_EXCL makes this fail with EEXIST when the part file is already there, which tells
        // another writer from a real error. A part left by a stopped run blocks the name in the
        // same way until removeAbandonedParts() clears it.
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            m_taken = errno == EEXIST;
            m_openError = lastError("no file could be made");
        }
    }
    ~PartFile() {
        if (m_fd >= 0) ::close(m_fd);
        // Removes only a file this object made and did not rename. If opening failed neither
        // condition holds, so another run's part stays.
        if (m_fd >= 0 || m_written) ::unlink(m_path.c_str());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Empty when the file was made.
    [[nodiscard]] const std::string& openError() const { return m_openError; }
    // Another run is writing this raster now.
    [[nodiscard]] bool takenByAnother() const { return m_taken; }

    // Empty when the bytes reached the disk, else why not.
    [[nodiscard]] std::string write(std::span<const std::uint8_t> bytes) {
        // One write may take fewer bytes than offered, so the loop goes on with the rest; an
        // interrupted call is simply repeated.
        while (!bytes.empty()) {
            const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return lastError("writing failed");
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
        // Must come before the rename: otherwise the new name could reach the disk ahead of the
        // contents.
        if (::fsync(m_fd) != 0) return lastError("the raster did not reach the disk");
        const int fd = m_fd;
        // Given up before closing, so the destructor does not close the descriptor a second time
        // even if close() fails; m_written still has it remove the file.
        m_fd = -1;
        m_written = true;
        if (::close(fd) != 0) return lastError("closing failed");
        return {};
    }

    [[nodiscard]] std::string renameTo(const std::string& target) {
        // Replaces an existing target in one step, so a reader finds the old raster or the new
        // one, not a mixture.
        if (::rename(m_path.c_str(), target.c_str()) != 0) return lastError("renaming failed");
        m_written = false;
        return {};
    }

private:
    std::string m_path;
    std::string m_openError;
    int m_fd = -1;
    bool m_taken = false;
    bool m_written = false;  // closed, not yet renamed: still ours to remove
};

// So that the rename itself survives a power cut.
std::string syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError("the folder could not be opened");
    const int synced = ::fsync(fd);
    ::close(fd);
    return synced == 0 ? std::string() : lastError("the folder did not reach the disk");
}

// The file's bytes, or why there are none.
std::string readWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return ec.message();
    // Tested before the buffer is sized, so an oversized file costs no memory.
    if (size > kMaxFileBytes) return "it is larger than any raster";
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Also catches a file that shrank after its size was read.
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) return "it could not be read";
    return {};
}

}  // namespace

// Touches no disk: the folder is first read by load() or store(), and created by store(). The log
// is kept by pointer and must outlive the cache.
RasterDiskCache::RasterDiskCache(std::string directory, Log& log, std::uintmax_t capBytes,
                                 int formatVersion)
    : m_directory(std::move(directory)),
      m_log(&log),
      m_capBytes(capBytes),
      m_version(formatVersion) {}

// The first variable that is set and not empty decides. The value off gives an empty path, as does
// having none of the three.
std::string RasterDiskCache::defaultDirectory() {
    if (const char* set = std::getenv("CC_RASTER_CACHE"); set && *set)
        return std::string(set) == "off" ? std::string() : std::string(set);
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/cookie-cottage/rasters";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/cookie-cottage/rasters";
    return {};
}

// The SVG's hash is carried on into the rasteriser's version, so a change in either gives another
// name. The format must keep matching the pattern in kindOf(), or trim() would take the cache's
// own files for foreign ones. With numbers of up to 11 characters the name needs at most 58, so
// the buffer holds it.
std::string RasterDiskCache::pathFor(std::string_view svg, int w, int h) const {
    char name[80];
    std::snprintf(
        name, sizeof name, "/v%d-%016llx-%dx%d.qoi", m_version,
        static_cast<unsigned long long>(fingerprint(rasteriserVersion(), fingerprint(svg))), w, h);
    return m_directory + name;
}

// Null means the caller has to rasterise, whether the raster was never kept or was damaged; only
// damage is logged.
SurfacePtr RasterDiskCache::load(std::string_view svg, int w, int h) {
    if (!enabled()) return nullptr;
    removeAbandonedParts();
    const std::string path = pathFor(svg, w, h);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    // Must outlive the decoding below, since unsealed.qoi points into it.
    std::vector<std::uint8_t> bytes;
    std::string problem = readWhole(path, bytes);
    UnsealedRaster unsealed;
    if (problem.empty()) {
        unsealed = unsealRaster(bytes);
        problem = unsealed.problem;
    }
    SurfacePtr raster;
    if (problem.empty()) {
        RWopsPtr rw(SDL_RWFromConstMem(unsealed.qoi.data(), static_cast<int>(unsealed.qoi.size())));
        // The 0 tells SDL_image not to close the stream, because RWopsPtr does.
        if (rw) raster.reset(IMG_LoadTyped_RW(rw.get(), 0, "QOI"));
        // The rasteriser's size for a request may differ from it by a pixel: the file's holds.
        if (!raster || raster->format->BytesPerPixel != 4 || raster->w != unsealed.width ||
            raster->h != unsealed.height) {
            raster.reset();
            problem = std::string("it does not decode (") + IMG_GetError() + ")";
        }
    }
    if (!problem.empty()) {
        // Removed, so that the fresh raster takes its place.
        fs::remove(path, ec);
        m_log->info("sprites: the kept raster " + path + " is damaged (" + problem +
                    "); the sprite is rasterised again");
        return nullptr;
    }
    // Moves the raster to the end of trim()'s removal order. If that fails the raster is still
    // good, so it is returned all the same.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    if (ec) reportOnce(m_reportedCleanFailure, "cannot mark " + path + " as used");
    return raster;
}

void RasterDiskCache::store(std::string_view svg, int w, int h, SDL_Surface& raster) {
    if (!enabled()) return;
    removeAbandonedParts();
    std::error_code ec;
    fs::create_directories(m_directory, ec);
    const std::string path = pathFor(svg, w, h);
    std::string problem = ec ? ec.message() : std::string();
    if (problem.empty()) {
        // The block ends the part file's life before the error is reported or the folder trimmed,
        // so a failed one is already gone by then.
        PartFile part(path + ".part");
        // Another run is writing the same raster, so there is nothing to add or report.
        if (part.takenByAnother()) return;
        // An empty encoding still gets a trailer, so a failed one is recognised below by a size of
        // exactly that trailer.
        const std::vector<std::uint8_t> bytes = sealRaster(encodeQoi(raster));
        if (!part.openError().empty())
            problem = part.openError();
        else if (bytes.size() == kKeptRasterTrailerBytes)
            problem = "the raster could not be encoded";
        else
            problem = part.write(bytes);
        if (problem.empty()) problem = part.renameTo(path);
    }
    if (!problem.empty()) {
        reportOnce(m_reportedWriteFailure, "cannot keep rasters in " + m_directory + " (" +
                                               problem + "); every start rasterises them again");
        return;
    }
    // The raster is in place and usable by now, so a failure here is reported without giving up.
    if (const std::string unsynced = syncFolder(m_directory); !unsynced.empty())
        reportOnce(m_reportedCleanFailure, "cannot sync " + m_directory + ": " + unsynced);
    // The rename keeps the time the writing began; the raster is used now.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    trim(path);
}

// Runs once for each cache object. The flag is set first, so a folder that cannot be read is not
// tried again. load() calls it too, so a run that stores nothing still cleans up.
void RasterDiskCache::removeAbandonedParts() {
    if (m_partsCleaned) return;
    m_partsCleaned = true;
    std::error_code ec;
    const auto before = fs::file_time_type::clock::now() - kPartAbandonedAfter;
    // Gathered first and removed after the walk, since it is unspecified whether a directory
    // iterator notices files deleted under it.
    std::vector<fs::path> abandoned;
    for (fs::directory_iterator it(m_directory, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the walk: an error on one file only skips that file.
        std::error_code statEc;
        const std::string name = it->path().filename().string();
        // Leaves complete files of old versions to trim(). The size test keeps size() - 5 from
        // wrapping on short names.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".part") != 0) continue;
        if (!it->is_regular_file(statEc)) continue;
        const fs::file_time_type written = it->last_write_time(statEc);
        if (statEc) continue;
        if (kindOf(name, m_version, written < before) == FileKind::Stale)
            abandoned.push_back(it->path());
    }
    for (const fs::path& p : abandoned) {
        std::error_code removeEc;
        fs::remove(p, removeEc);
        if (removeEc)
            reportOnce(m_reportedCleanFailure,
                       "cannot remove " + p.string() + " (" + removeEc.message() + ")");
    }
}

// Deletes stale files whatever the total, then the least recently used current ones until the rest
// fits the cap.
void RasterDiskCache::trim(const std::string& kept) {
    struct Entry {
        fs::path path;
        std::uintmax_t bytes;
        fs::file_time_type used;
    };
    std::vector<Entry> current;
    std::vector<fs::path> stale;
    std::uintmax_t total = 0;
    const auto partialsBefore = fs::file_time_type::clock::now() - kPartAbandonedAfter;
    std::error_code ec;
    for (fs::directory_iterator it(m_directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statEc;
        if (!it->is_regular_file(statEc)) continue;
        const fs::file_time_type used = it->last_write_time(statEc);
        const std::uintmax_t bytes = it->file_size(statEc);
        if (statEc) continue;  // removed by another run meanwhile
        switch (kindOf(it->path().filename().string(), m_version, used < partialsBefore)) {
            case FileKind::Current:
                current.push_back({it->path(), bytes, used});
                total += bytes;
                break;
            case FileKind::Stale:
                stale.push_back(it->path());
                break;
            case FileKind::Foreign:
                break;
        }
    }
    // After an incomplete listing nothing is removed, stale files included, because the total
    // cannot be relied on.
    if (ec) {
        reportOnce(m_reportedCleanFailure, "cannot list " + m_directory + " (" + ec.message() +
                                               "); it may grow past its cap");
        return;
    }
    // The path settles equal times, so the order does not depend on how the folder was listed.
    std::sort(current.begin(), current.end(), [](const Entry& a, const Entry& b) {
        return a.used != b.used ? a.used < b.used : a.path < b.path;
    });
    // Oldest use first: with a cap of 100 and files of 40, 50 and 30, the total of 120 drops to 80
    // once the 40 goes, and the loop stops.
    for (const Entry& e : current) {
        if (total <= m_capBytes) break;
        // The raster just stored stays even if it alone exceeds the cap.
        if (e.path == kept) continue;
        stale.push_back(e.path);
        total -= e.bytes;
    }
    for (const fs::path& p : stale) {
        std::error_code removeEc;
        // A file that another run has already removed is not an error here.
        fs::remove(p, removeEc);
        if (removeEc)
            reportOnce(m_reportedCleanFailure,
                       "cannot remove " + p.string() + " (" + removeEc.message() + ")");
    }
}

// The caller's flag decides what counts as already said: write failures have one of their own,
// while marking, syncing, listing and removing share another, so neither group silences the other.
void RasterDiskCache::reportOnce(bool& reported, const std::string& what) {
    if (reported || !m_log) return;
    reported = true;
    m_log->info("sprites: " + what);
}

}  // namespace cc
