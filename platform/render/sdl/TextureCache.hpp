#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/ScreenSizeWatch.hpp"
#include "platform/render/sdl/RasterDiskCache.hpp"
#include "platform/render/sdl/SdlPtr.hpp"

namespace cc {

class PictureStore;

class Log;

// How much decoded picture memory the cache holds (for the debug overlay).
struct TextureStats {
    std::size_t bytes = 0;
    std::size_t count = 0;
    std::size_t budget = 0;
    std::uint64_t rasterisations = 0;  // SVG rasterisations so far
    std::uint64_t dropped = 0;         // rasters let go for a screen size that is gone
};

// A texture to draw and whether it is the stand-in for a picture that could
// not be had.
struct TextureRef {
    SDL_Texture* texture = nullptr;
    bool placeholder = false;
    bool opaque = false;  // every pixel fully covers what lies below: drawn without blending
};

// Sprites rasterised from SVG at the size they are drawn, and named pictures,
// as textures of one renderer. A sprite drawn at a new size keeps using a
// raster within 1.5x of it, so a scaling tween does not rasterise every
// frame; once the new size has held for a few frames it gets an exact raster
// (1:1 copies are the fast path of the software renderer). Least recently
// used rasters go once the budget is exceeded, and once a new screen size
// has held for a moment, the rasters made for the sizes before it that are
// no longer drawn go too. A picture that cannot be
// loaded draws as a checker placeholder and logs one error line, once.
class TextureCache {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t{96} << 20;
    static constexpr double kReuseFactor = 1.5;
    static constexpr int kSettleFrames = 12;
    static constexpr int kMaxSide = 4096;
    // A size of a sprite drawn at another size this long is one it has left.
    static constexpr std::uint64_t kUnusedSizeFrames = 300;
    static constexpr std::uint64_t kSweepFrames = 60;

    TextureCache(SDL_Renderer& renderer, Log& log);

    // Marks a new frame (for least-recently-used and settling), drawn at this screen size.
    void beginFrame(Vec2 screen);

    // The sprite `<directory>/<name>.svg` for a drawn rectangle of the given
    // pixel size; `aspect` is the sprite's natural width / height.
    [[nodiscard]] TextureRef sprite(const std::string& directory, const std::string& name,
                                    float width, float height, float aspect);
    // A named picture: one given with addPicture, a file when the name has an
    // extension, else the sprite of that name at the drawn size.
    [[nodiscard]] TextureRef picture(const std::string& directory, const std::string& name,
                                     float width, float height);
    // Pictures that do not come from files (downloads); replaces one of that name.
    void addPicture(const std::string& name, SurfacePtr surface);
    // Downloaded pictures, uploaded when first drawn and again when replaced.
    void setPictureStore(const PictureStore* store) { m_store = store; }
    // Keeps large rasters on disk between runs (off unless set).
    void setDiskCache(RasterDiskCache cache) { m_disk = std::move(cache); }

    // Frees every raster and picture whose name is not kept and that was not
    // drawn this frame, and the sizes of a kept name not drawn this frame
    // when it is drawn at another: what a scene left behind once the next
    // one shows.
    void keepOnly(const std::unordered_set<std::string>& names);
    // Once a frame, after drawing: frees the sizes of a sprite left for
    // kUnusedSizeFrames while it is drawn at another (an intro's scale, a
    // prepared raster not quite the size drawn), every kSweepFrames frames.
    void dropUnusedSizes();

    [[nodiscard]] SDL_Texture& placeholder() { return *m_placeholder; }
    void setBudget(std::size_t bytes);
    [[nodiscard]] TextureStats stats() const;

private:
    struct Raster {
        int requestW = 0, requestH = 0;  // the size asked of the rasteriser
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t made = 0;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
        int pendingW = 0, pendingH = 0;  // a size asked for lately, not yet exact
        int pendingFrames = 0;
        std::uint64_t pendingFrame = 0;
    };
    struct Picture {
        TexturePtr texture;
        std::size_t bytes = 0;
        bool opaque = false;
        std::uint64_t version = 0;  // of the store's picture it was made from
        std::uint64_t lastUsed = 0;
    };
    [[nodiscard]] Picture* stored(const std::string& name);
    [[nodiscard]] TextureRef refTo(Picture& p) const {
        p.lastUsed = m_frame;
        return {p.texture.get(), false, p.opaque};
    }

    [[nodiscard]] TextureRef fail(const std::string& name, const std::string& why);
    [[nodiscard]] Raster* rasterise(const std::string& path, const std::string& name, int w, int h,
                                    float aspect);
    [[nodiscard]] TexturePtr upload(SDL_Surface& surface);
    void evict();
    void dropOtherSizes();

    SDL_Renderer& m_renderer;
    Log& m_log;
    const PictureStore* m_store = nullptr;
    RasterDiskCache m_disk;
    TexturePtr m_placeholder;
    std::unordered_map<std::string, std::vector<Raster>> m_rasters;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_set<std::string> m_failed;
    std::size_t m_budget = kDefaultBudget;
    std::size_t m_bytes = 0;
    std::size_t m_count = 0;
    std::size_t m_pictureBytes = 0;
    std::uint64_t m_frame = 1;
    std::uint64_t m_rasterisations = 0;
    std::uint64_t m_dropped = 0;
    ScreenSizeWatch m_screen;
};

// Applies the settings every drawn texture uses: alpha blending, linear filtering.
void prepareTexture(SDL_Texture& texture);

}  // namespace cc
