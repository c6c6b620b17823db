#pragma once

#include <string>
#include <string_view>

#include "platform/render/sdl/SdlPtr.hpp"

namespace cc {

class Log;

// Large rasters of SVG sprites kept on disk between runs, keyed by the SVG's
// bytes and the raster's size: rasterising a full-screen background takes
// tens of milliseconds, loading its raster back a few.
class RasterDiskCache {
public:
    // Rasters smaller than this are quicker to rasterise than to load.
    static constexpr int kMinPixels = 256 * 256;

    RasterDiskCache() = default;  // off
    RasterDiskCache(std::string directory, Log& log);

    // $CC_RASTER_CACHE ("off" turns it off), else $XDG_CACHE_HOME or
    // ~/.cache, + "/cookie-cottage/rasters"; empty when none can be found.
    [[nodiscard]] static std::string defaultDirectory();

    [[nodiscard]] bool enabled() const { return !m_directory.empty(); }
    [[nodiscard]] SurfacePtr load(std::string_view svg, int w, int h) const;
    void store(std::string_view svg, int w, int h, SDL_Surface& raster);

private:
    [[nodiscard]] std::string pathFor(std::string_view svg, int w, int h) const;

    std::string m_directory;
    Log* m_log = nullptr;
    bool m_reportedWriteFailure = false;
};

}  // namespace cc
