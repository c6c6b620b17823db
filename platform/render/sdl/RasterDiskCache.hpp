#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/sdl/SdlPtr.hpp"

namespace cc {

class Log;

// Large rasters of SVG sprites kept on disk between runs as QOI files, keyed
// by the file format's version, the rasteriser's version, the SVG's bytes and
// the raster's size: rasterising a full-screen background takes about 18 ms,
// loading its raster back under 2 ms (8.5 ms as PNG). Each file ends in a
// checksum: a damaged one is removed and rasterised afresh. The folder is
// kept under a size cap by removing the least recently used rasters.
class RasterDiskCache {
public:
    // Rasters smaller than this are quicker to rasterise than to load.
    static constexpr int kMinPixels = 256 * 256;
    // Raised whenever what a file holds changes, so that no build reads another's files.
    static constexpr int kFormatVersion = 5;
    // A window size's large rasters come to a few hundred kilobytes.
    static constexpr std::uintmax_t kDefaultCapBytes = 8u << 20;

    RasterDiskCache() = default;  // off
    RasterDiskCache(std::string directory, Log& log, std::uintmax_t capBytes = kDefaultCapBytes,
                    int formatVersion = kFormatVersion);

    // $CC_RASTER_CACHE ("off" turns it off), else $XDG_CACHE_HOME or
    // ~/.cache, + "/cookie-cottage/rasters"; empty when none can be found.
    [[nodiscard]] static std::string defaultDirectory();

    [[nodiscard]] bool enabled() const { return !m_directory.empty(); }
    // A hit counts as a use: it is the last to be removed. A damaged file
    // is a miss, removed with one line of the log.
    [[nodiscard]] SurfacePtr load(std::string_view svg, int w, int h);
    // Nothing when another run is writing the same raster at this moment.
    void store(std::string_view svg, int w, int h, SDL_Surface& raster);

private:
    [[nodiscard]] std::string pathFor(std::string_view svg, int w, int h) const;
    void trim(const std::string& kept);
    // Part files of runs that stopped while writing, once a run.
    void removeAbandonedParts();
    void reportOnce(bool& reported, const std::string& what);

    std::string m_directory;
    Log* m_log = nullptr;
    std::uintmax_t m_capBytes = kDefaultCapBytes;
    int m_version = kFormatVersion;
    bool m_reportedWriteFailure = false;
    bool m_reportedCleanFailure = false;
    bool m_partsCleaned = false;
};

}  // namespace cc
