#include "platform/render/sdl/RasterDiskCache.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.hpp"

namespace cc {

namespace {

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t fingerprint(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string directory, Log& log)
    : m_directory(std::move(directory)), m_log(&log) {}

std::string RasterDiskCache::defaultDirectory() {
    if (const char* set = std::getenv("CC_RASTER_CACHE"); set && *set)
        return std::string(set) == "off" ? std::string() : std::string(set);
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/cookie-cottage/rasters";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/cookie-cottage/rasters";
    return {};
}

std::string RasterDiskCache::pathFor(std::string_view svg, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.bmp",
                  static_cast<unsigned long long>(fingerprint(svg)), w, h);
    return m_directory + name;
}

SurfacePtr RasterDiskCache::load(std::string_view svg, int w, int h) const {
    if (!enabled()) return nullptr;
    const std::string path = pathFor(svg, w, h);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    SurfacePtr raster(SDL_LoadBMP(path.c_str()));
    // A raster without alpha is not one of ours: rasterise again.
    if (raster && raster->format->BytesPerPixel != 4) return nullptr;
    return raster;
}

void RasterDiskCache::store(std::string_view svg, int w, int h, SDL_Surface& raster) {
    if (!enabled()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_directory, ec);
    const std::string path = pathFor(svg, w, h);
    const std::string partial = path + ".part";
    // Written aside and renamed, so a run that stops half-way leaves no torn file.
    const bool written = !ec && SDL_SaveBMP(&raster, partial.c_str()) == 0;
    if (written) std::filesystem::rename(partial, path, ec);
    if ((!written || ec) && !m_reportedWriteFailure && m_log) {
        m_reportedWriteFailure = true;
        m_log->info("sprites: cannot keep rasters in " + m_directory +
                    "; every start rasterises them again");
    }
}

}  // namespace cc
