/*
 * Keeps rasterised SVGs on disk between runs. A file's name holds the format version, a
 * fingerprint of the SVG and the rasteriser, and the size, so a change in one of them leads to
 * another file. load() returns null on a miss and marks a hit as just used; store() writes a
 * raster and then calls trim(), which drops outdated files and the least recently used ones above
 * the cap. Failures are logged once and otherwise only cost a fresh rasterising.
 */
#include "platform/render/sdl/RasterDiskCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/sdl/QoiFile.hpp"

namespace cc {

namespace fs = std::filesystem;

namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t fingerprint(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : bytes) {
        // Through unsigned char, because a signed char above 127 would spread its sign over the
        // high bits and change the result between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Another SDL_image may rasterise the same SVG differently.
std::string rasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return std::to_string(v->major) + "." + std::to_string(v->minor) + "." +
           std::to_string(v->patch);
}

// Current files count towards the cap, Stale ones are removed whatever the total, and Foreign ones
// are left alone.
enum class FileKind { Current, Stale, Foreign };

// Only names this cache writes, of any version, are ever removed: the folder
// may be one the player chose.
FileKind kindOf(const std::string& name, int version, bool oldEnoughIfPartial) {
    // Group 1 is the version, kept to six digits so std::stoi cannot overflow; group 3 tells a
    // partial file.
    static const std::regex ours(R"(v(\d{1,6})-[0-9a-f]{16}-\d+x\d+\.(png|qoi)(\.part)?)");
    static const std::regex first(R"([0-9a-f]{16}-\d+x\d+\.bmp(\.part)?)");
    std::smatch m;
    if (std::regex_match(name, m, ours)) {
        // A recent partial may still be being written by another run, so it is left alone.
        if (m[3].matched) return oldEnoughIfPartial ? FileKind::Stale : FileKind::Foreign;
        return std::stoi(m[1].str()) == version ? FileKind::Current : FileKind::Stale;
    }
    if (std::regex_match(name, m, first))
        return !m[1].matched || oldEnoughIfPartial ? FileKind::Stale : FileKind::Foreign;
    return FileKind::Foreign;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string directory, Log& log, std::uintmax_t capBytes,
                                 int formatVersion)
    : m_directory(std::move(directory)),
      m_log(&log),
      m_capBytes(capBytes),
      m_version(formatVersion) {}

std::string RasterDiskCache::defaultDirectory() {
    // The first variable that is set and not empty wins; "off" gives an empty path instead of
    // falling through to the others.
    if (const char* set = std::getenv("CC_RASTER_CACHE"); set && *set)
        return std::string(set) == "off" ? std::string() : std::string(set);
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/cookie-cottage/rasters";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/cookie-cottage/rasters";
    return {};
}

std::string RasterDiskCache::pathFor(std::string_view svg, int w, int h) const {
    // The longest possible name is 58 characters and the closing zero, so it is never cut short.
    char name[80];
    std::snprintf(
        name, sizeof name, "/v%d-%016llx-%dx%d.qoi", m_version,
        static_cast<unsigned long long>(fingerprint(rasteriserVersion(), fingerprint(svg))), w, h);
    return m_directory + name;
}

SurfacePtr RasterDiskCache::load(std::string_view svg, int w, int h) {
    if (!enabled()) return nullptr;
    const std::string path = pathFor(svg, w, h);
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    SurfacePtr raster(IMG_Load(path.c_str()));
    // A raster without alpha or of another size is not one of ours: rasterise again.
    if (raster && (raster->format->BytesPerPixel != 4 || raster->w != w || raster->h != h))
        return nullptr;
    if (raster) {
        // trim() removes by this time, so a hit must renew it. If that fails, the raster is still
        // returned.
        fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
        if (ec) reportOnce(m_reportedCleanFailure, "cannot mark " + path + " as used");
    }
    return raster;
}

void RasterDiskCache::store(std::string_view svg, int w, int h, SDL_Surface& raster) {
    if (!enabled()) return;
    std::error_code ec;
    fs::create_directories(m_directory, ec);
    const std::string path = pathFor(svg, w, h);
    const std::string partial = path + ".part";
    // Written aside and renamed, so a run that stops half-way leaves no torn file.
    const bool written = !ec && saveQoi(raster, partial);
    if (written) fs::rename(partial, path, ec);
    if (!written || ec) {
        reportOnce(m_reportedWriteFailure,
                   "cannot keep rasters in " + m_directory + "; every start rasterises them again");
        return;
    }
    // The rename keeps the time the writing began; the raster is used now.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    trim(path);
}

// Lists the folder first and removes afterwards, so the listing is not disturbed. `kept` is the
// file just stored; it stays even if it alone exceeds the cap.
void RasterDiskCache::trim(const std::string& kept) {
    struct Entry {
        fs::path path;
        std::uintmax_t bytes;
        fs::file_time_type used;
    };
    std::vector<Entry> current;
    std::vector<fs::path> stale;
    std::uintmax_t total = 0;
    const auto partialsBefore = fs::file_time_type::clock::now() - std::chrono::minutes(10);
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
    // An incomplete listing gives a wrong total, so nothing is removed this time.
    if (ec) {
        reportOnce(m_reportedCleanFailure, "cannot list " + m_directory + " (" + ec.message() +
                                               "); it may grow past its cap");
        return;
    }
    std::sort(current.begin(), current.end(), [](const Entry& a, const Entry& b) {
        return a.used != b.used ? a.used < b.used : a.path < b.path;
    });
    for (const Entry& e : current) {
        // Oldest first until the rest fits: with a cap of 100 and files of 60, 30 and 40, removing
        // the 60 leaves 70 and ends the loop.
        if (total <= m_capBytes) break;
        if (e.path == kept) continue;
        stale.push_back(e.path);
        total -= e.bytes;
    }
    for (const fs::path& p : stale) {
        // A file that is already gone sets no error, so two runs trimming together stay quiet.
        std::error_code removeEc;
        fs::remove(p, removeEc);
        if (removeEc)
            reportOnce(m_reportedCleanFailure,
                       "cannot remove " + p.string() + " (" + removeEc.message() + ")");
    }
}

// Each kind of failure has its own flag, so a write failure does not silence a later one in
// cleaning.
void RasterDiskCache::reportOnce(bool& reported, const std::string& what) {
    if (reported || !m_log) return;
    reported = true;
    m_log->info("sprites: " + what);
}

}  // namespace cc
