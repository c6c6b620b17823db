#include "platform/render/sdl/TextureCache.hpp"

#include "platform/render/PictureStore.hpp"
#include "platform/render/SvgFile.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace cc {

namespace {

// Magenta and white squares with a dark border: impossible to mistake for art.
SurfacePtr makeChecker() {
    constexpr int kSide = 64, kCell = 8, kBorder = 3;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 200, 255);
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const Uint32 border = SDL_MapRGBA(s->format, 60, 0, 50, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool edge =
                x < kBorder || y < kBorder || x >= kSide - kBorder || y >= kSide - kBorder;
            const bool odd = ((x / kCell) + (y / kCell)) % 2 != 0;
            // The pitch is in bytes and the pointer steps in 4-byte pixels, hence the division.
            // The border wins over the squares; inside it, x 12, y 5 lies in cell 1,0, an odd sum,
            // and is magenta.
            pixels[y * (s->pitch / 4) + x] = edge ? border : (odd ? magenta : white);
        }
    return s;
}

bool hasExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    // Only a dot in the last path part counts: "pics/cat.png" has an extension, "v1.2/cat" has
    // none.
    return dot != std::string::npos && name.find('/', dot) == std::string::npos;
}

int clampSide(float v) {
    if (!(v > 1)) return 1;  // also NaN
    // 0.4 gives 1, 300.6 gives 301 and 5000 gives 4096, so no side is ever zero or beyond the
    // limit.
    return std::min(TextureCache::kMaxSide, static_cast<int>(std::lround(v)));
}

// Only a raster known to cover everything under it lets the drawer skip that.
bool fullyOpaque(SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    // Without an alpha mask no pixel can be transparent. Formats the loop cannot read count as not
    // opaque, which costs some drawing but never hides what lies below.
    if (format.Amask == 0) return true;
    if (format.BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; opaque && y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] & format.Amask) != format.Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

// The SVG at w x h pixels, scaled to cover them all and cut to them. Scaled
// to fit instead (the rasteriser's way), a size a fraction off the picture's
// aspect leaves the last column or row part-covered, and a full-window
// background would never count as opaque. The cut is under a pixel.
SurfacePtr rasteriseCovering(const std::string& svg, int w, int h, float aspect) {
    RWopsPtr bytes(svg.empty() ? nullptr
                               : SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    if (!bytes) return nullptr;
    // One side given: the rasteriser scales by that side alone.
    const bool byWidth = static_cast<float>(w) >= static_cast<float>(h) * aspect;
    SurfacePtr full(IMG_LoadSizedSVG_RW(bytes.get(), byWidth ? w : 0, byWidth ? 0 : h));
    if (!full || (full->w == w && full->h == h)) return full;
    if (full->w < w || full->h < h) {
        // Another aspect than the catalog's: fit, as the rasteriser does.
        RWopsPtr again(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
        return SurfacePtr(again ? IMG_LoadSizedSVG_RW(again.get(), w, h) : nullptr);
    }
    SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, full->format->format));
    if (!cut) return nullptr;
    SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_NONE);
    SDL_Rect part{(full->w - w) / 2, (full->h - h) / 2, w, h};
    if (SDL_BlitSurface(full.get(), &part, cut.get(), nullptr) != 0) return nullptr;
    return cut;
}

}  // namespace

void prepareTexture(SDL_Texture& texture) {
    SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(&texture, SDL_ScaleModeLinear);
}

TextureCache::TextureCache(SDL_Renderer& renderer, Log& log) : m_renderer(renderer), m_log(log) {
    if (SurfacePtr checker = makeChecker()) m_placeholder = upload(*checker);
    if (!m_placeholder)
        m_log.error(std::string("cannot make the placeholder texture: ") + SDL_GetError());
}

// The texture belongs to the renderer, so the cache has to be destroyed before it. The surface is
// copied and may be freed afterwards.
TexturePtr TextureCache::upload(SDL_Surface& surface) {
    TexturePtr t(SDL_CreateTextureFromSurface(&m_renderer, &surface));
    if (t) prepareTexture(*t);
    return t;
}

TextureRef TextureCache::fail(const std::string& name, const std::string& why) {
    // insert reports whether the name was new, which gives one log line per name. The entry also
    // makes later requests skip the file, until addPicture succeeds for that name.
    if (m_failed.insert(name).second)
        m_log.error("picture \"" + name + "\" cannot be drawn: " + why);
    return {m_placeholder.get(), true};
}

TextureCache::Raster* TextureCache::rasterise(const std::string& path, const std::string& name,
                                              int w, int h, float aspect) {
    const SvgFileText file = readSvgFile(path);
    if (!file.problem.empty()) {
        (void)fail(name, file.problem);
        return nullptr;
    }
    const std::string& svg = file.text;
    // The rasteriser draws what it parsed of a cut-off file, which is nothing
    // a player could tell from a missing sprite: show the placeholder instead.
    if (svg.find("</svg>") == std::string::npos) {
        (void)fail(name, "the file " + path + " ends before its </svg>");
        return nullptr;
    }
    if (const std::string over = svgOverBudget(svg, path); !over.empty()) {
        (void)fail(name, over);
        return nullptr;
    }
    const bool large = w * h >= RasterDiskCache::kMinPixels;
    SurfacePtr surface = large ? m_disk.load(svg, w, h) : nullptr;
    if (!surface) {
        surface = rasteriseCovering(svg, w, h, aspect);
        if (!surface) {
            (void)fail(name, std::string("not a readable SVG (") + IMG_GetError() + ")");
            return nullptr;
        }
        if (large) m_disk.store(svg, w, h, *surface);
    }
    TexturePtr texture = upload(*surface);
    if (!texture) {
        (void)fail(name, std::string("cannot make a texture (") + SDL_GetError() + ")");
        return nullptr;
    }
    ++m_rasterisations;
    Raster r;
    r.requestW = w;
    r.requestH = h;
    r.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    r.texture = std::move(texture);
    r.made = m_frame;
    r.lastUsed = m_frame;
    r.opaque = fullyOpaque(*surface);
    m_bytes += r.bytes;
    ++m_count;
    std::vector<Raster>& list = m_rasters[name];
    list.push_back(std::move(r));
    evict();  // never the new raster: it was used this frame, so it stays last in its list
    return &list.back();
}

TextureRef TextureCache::sprite(const std::string& directory, const std::string& name, float width,
                                float height, float aspect) {
    if (m_failed.count(name)) return {m_placeholder.get(), true};
    // The raster keeps the SVG's aspect; size it to cover the drawn rectangle
    // so that a stretched sprite is not blurred along its long side.
    if (!(aspect > 0)) aspect = 1;
    // Past the largest side both sides shrink alike: a wide background on a
    // big screen is drawn softer, not squeezed.
    const float coverW =
        std::min({std::max(std::fabs(width), std::fabs(height) * aspect),
                  static_cast<float>(kMaxSide), static_cast<float>(kMaxSide) * aspect});
    const int w = clampSide(coverW);
    const int h = clampSide(coverW / aspect);

    Raster* best = nullptr;
    double bestRatio = 0;
    if (auto it = m_rasters.find(name); it != m_rasters.end()) {
        for (Raster& r : it->second) {
            if (r.requestW == w && r.requestH == h) {
                r.lastUsed = m_frame;
                return {r.texture.get(), false, r.opaque};
            }
            const double ratio =
                std::max(static_cast<double>(w) / r.requestW, static_cast<double>(r.requestW) / w);
            if (ratio <= kReuseFactor && (!best || ratio < bestRatio)) {
                best = &r;
                bestRatio = ratio;
            }
        }
    }
    if (best) {
        // Near enough for now; an exact raster once this size has held.
        if (best->pendingW == w && best->pendingH == h) {
            if (best->pendingFrame + 1 == m_frame)
                ++best->pendingFrames;
            else if (best->pendingFrame != m_frame)
                best->pendingFrames = 1;
        } else {
            best->pendingW = w;
            best->pendingH = h;
            best->pendingFrames = 1;
        }
        best->pendingFrame = m_frame;
        best->lastUsed = m_frame;
        if (best->pendingFrames < kSettleFrames) return {best->texture.get(), false, best->opaque};
        best->pendingFrames = 0;
    }
    const Raster* fresh = rasterise(directory + "/" + name + ".svg", name, w, h, aspect);
    if (!fresh) return {m_placeholder.get(), true};
    return {fresh->texture.get(), false, fresh->opaque};
}

TextureRef TextureCache::picture(const std::string& directory, const std::string& name, float width,
                                 float height) {
    if (name.empty()) return {nullptr, false};
    if (Picture* p = stored(name)) return refTo(*p);
    if (auto it = m_pictures.find(name); it != m_pictures.end()) return refTo(it->second);
    if (!hasExtension(name)) {
        return sprite(directory, name, width, height,
                      height > 0 ? std::fabs(width / height) : 1.0f);
    }
    if (m_failed.count(name)) return {m_placeholder.get(), true};
    SurfacePtr surface(IMG_Load(name.c_str()));
    if (!surface) return fail(name, std::string("cannot load (") + IMG_GetError() + ")");
    addPicture(name, std::move(surface));
    if (auto it = m_pictures.find(name); it != m_pictures.end()) return refTo(it->second);
    return {m_placeholder.get(), true};
}

TextureCache::Picture* TextureCache::stored(const std::string& name) {
    const cc::Picture* source = m_store ? m_store->find(name) : nullptr;
    if (!source || source->width <= 0 || source->height <= 0) return nullptr;
    if (auto it = m_pictures.find(name);
        it != m_pictures.end() && it->second.version == source->version)
        return &it->second;
    // The surface only borrows the store's pixels; the texture copies them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(source->rgba.data()), source->width, source->height, 32,
        source->width * 4, SDL_PIXELFORMAT_RGBA32));
    addPicture(name, std::move(surface));
    auto it = m_pictures.find(name);
    if (it == m_pictures.end()) return nullptr;
    it->second.version = source->version;
    return &it->second;
}

void TextureCache::addPicture(const std::string& name, SurfacePtr surface) {
    if (!surface) {
        (void)fail(name, "no pixels given");
        return;
    }
    TexturePtr texture = upload(*surface);
    if (!texture) {
        (void)fail(name, std::string("cannot make a texture (") + SDL_GetError() + ")");
        return;
    }
    Picture& p = m_pictures[name];
    m_pictureBytes -= p.bytes;
    p.texture = std::move(texture);
    p.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    p.opaque = fullyOpaque(*surface);
    p.lastUsed = m_frame;
    m_pictureBytes += p.bytes;
    m_failed.erase(name);
}

void TextureCache::keepOnly(const std::unordered_set<std::string>& names) {
    const auto drawnNow = [this](const Raster& r) { return r.lastUsed == m_frame; };
    for (auto it = m_rasters.begin(); it != m_rasters.end();) {
        std::vector<Raster>& list = it->second;
        // A kept name drawn now keeps only the sizes it is drawn at: the
        // others were another scene's.
        if (!names.count(it->first) || std::any_of(list.begin(), list.end(), drawnNow)) {
            // A partition, not remove_if: the rasters that go are still whole to count.
            const auto gone = std::partition(list.begin(), list.end(), drawnNow);
            for (auto r = gone; r != list.end(); ++r) {
                m_bytes -= r->bytes;
                --m_count;
            }
            list.erase(gone, list.end());
        }
        it = list.empty() ? m_rasters.erase(it) : std::next(it);
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // Only what can be had again goes: a file's picture or the store's.
        const bool remade = hasExtension(it->first) || (m_store && m_store->find(it->first));
        if (!remade || names.count(it->first) || it->second.lastUsed == m_frame) {
            ++it;
            continue;
        }
        m_pictureBytes -= it->second.bytes;
        it = m_pictures.erase(it);
    }
}

void TextureCache::dropUnusedSizes() {
    if (m_frame % kSweepFrames != 0) return;
    for (auto& [name, list] : m_rasters) {
        if (list.size() < 2 || std::none_of(list.begin(), list.end(), [this](const Raster& r) {
                return r.lastUsed == m_frame;
            }))
            continue;
        const auto gone = std::partition(list.begin(), list.end(), [this](const Raster& r) {
            return r.lastUsed + kUnusedSizeFrames >= m_frame;
        });
        for (auto r = gone; r != list.end(); ++r) {
            m_bytes -= r->bytes;
            --m_count;
        }
        list.erase(gone, list.end());
    }
}

void TextureCache::setBudget(std::size_t bytes) {
    m_budget = bytes;
    // A lower budget applies at once, except to rasters already used this frame.
    evict();
}

void TextureCache::beginFrame(Vec2 screen) {
    ++m_frame;
    if (m_screen.settled(screen)) dropOtherSizes();
}

void TextureCache::dropOtherSizes() {
    // A raster made before the size changed and not drawn since the size
    // has held for a while was made for a size that is gone. One still drawn
    // is right at this size too (a sprite whose size did not change).
    constexpr int kStill = ScreenSizeWatch::kStillFrames;
    if (m_frame <= kStill) return;
    const std::uint64_t changed = m_frame - kStill;
    const std::uint64_t lately = m_frame - kStill / 2;
    for (auto it = m_rasters.begin(); it != m_rasters.end();) {
        std::vector<Raster>& list = it->second;
        for (auto r = list.begin(); r != list.end();) {
            if (r->made < changed && r->lastUsed < lately) {
                m_bytes -= r->bytes;
                --m_count;
                ++m_dropped;
                r = list.erase(r);
            } else {
                ++r;
            }
        }
        it = list.empty() ? m_rasters.erase(it) : std::next(it);
    }
}

void TextureCache::evict() {
    while (m_bytes > m_budget) {
        // Rasters drawn this frame stay: evicting them would only rasterise again.
        std::vector<Raster>* oldestList = nullptr;
        std::size_t oldestIndex = 0;
        // Starting from the current frame with a strict comparison leaves out everything used in
        // it, so sprite textures handed out this frame stay valid.
        std::uint64_t oldest = m_frame;
        for (auto& [name, list] : m_rasters)
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].lastUsed < oldest) {
                    oldest = list[i].lastUsed;
                    oldestList = &list;
                    oldestIndex = i;
                }
        // All that remains was used this frame, so the cache may stay over budget until a later
        // call to evict.
        if (!oldestList) return;
        m_bytes -= (*oldestList)[oldestIndex].bytes;
        --m_count;
        oldestList->erase(oldestList->begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

TextureStats TextureCache::stats() const {
    return {m_bytes + m_pictureBytes, m_count + m_pictures.size(), m_budget, m_rasterisations,
            m_dropped};
}

}  // namespace cc
