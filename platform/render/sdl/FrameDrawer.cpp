/*
 * Paints one frame of the render model with SDL calls. draw() fixes the screen size and main
 * camera for the frame, then paints back to front: world sprites, UI, overlay, particles, top
 * layers, so a later pass covers an earlier one. Sprites, pictures and particles end in copy(),
 * which picks scaling and blending; plain areas go through fillRect(). Once the painting is done,
 * a few milliseconds go to rasterising wanted sprites, and after a scene change the pictures
 * nobody names are released. place() and drawParticles() read m_camera and m_screen, so they work
 * only after draw() has set them.
 */
#include "platform/render/sdl/FrameDrawer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FontFile.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/sdl/TextRenderer.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/RawImage.hpp"
#include "platform/render/ui/Text.hpp"
#include "platform/render/ui/UiLayout.hpp"
#include "platform/render/ui/UiRouter.hpp"

namespace cc {

namespace {

constexpr Color kBareScreen{0.29f, 0.23f, 0.20f, 1};
constexpr Color kButtonFace{0.99f, 0.82f, 0.50f, 1};
constexpr Color kButtonEdge{0.62f, 0.40f, 0.20f, 1};
constexpr Color kButtonLabel{0.36f, 0.22f, 0.12f, 1};

// White, so the colour mod gives each particle its colour.
constexpr char kStarSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<path d='M32 3 L40 23 L61 24 L44 38 L50 59 L32 47 L14 59 L20 38 L3 24 L24 23 Z' "
    "fill='white' stroke='white' stroke-width='3' stroke-linejoin='round'/></svg>";

// Clamps before rounding, so a channel above 1 cannot wrap round to a dark one: 1.2 gives 255, and
// 0.5 gives 128, since 127.5 rounds away from zero.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SDL_FRect toSdl(Rect r) {
    return {r.x, r.y, r.width, r.height};
}

// The data directory is an optional service: without one the font is looked up in a default
// DataDirectory.
std::string fontIn(Core& core) {
    const auto* data = core.services().find<const DataDirectory>();
    return gameFontFile(data ? *data : DataDirectory());
}

// Whether `outer` covers all of `inner`, to within a pixel's rounding.
bool covers(Rect outer, Rect inner) {
    // An outer edge at 0.4 still covers an inner edge at 0; one at 0.6 does not.
    constexpr float kSlack = 0.5f;
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.x + outer.width >= inner.x + inner.width - kSlack &&
           outer.y + outer.height >= inner.y + inner.height - kSlack;
}

}  // namespace

// The core must already offer RenderModel here, because its picture store is handed to the texture
// cache by address. The core and the renderer are held by reference and must outlive the drawer.
FrameDrawer::FrameDrawer(Core& core, SDL_Renderer& renderer)
    : m_core(core),
      m_renderer(renderer),
      m_textures(renderer, core.log()),
      m_text(std::make_unique<TextRenderer>(renderer, core.log(), fontIn(core))) {
    m_textures.setPictureStore(&core.service<RenderModel>().pictures());
}

// Defined here, where TextRenderer is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete one.
FrameDrawer::~FrameDrawer() = default;

// Ids count up from 1 and are not given out again, so an id kept after its layer was removed
// cannot remove a later layer.
int FrameDrawer::addTopLayer(TopLayer layer) {
    m_topLayers.emplace_back(m_nextTopLayer, std::move(layer));
    return m_nextTopLayer++;
}

void FrameDrawer::removeTopLayer(int id) {
    // The remaining layers keep their order, which is their drawing order; an unknown id changes
    // nothing.
    m_topLayers.erase(std::remove_if(m_topLayers.begin(), m_topLayers.end(),
                                     [id](const auto& l) { return l.first == id; }),
                      m_topLayers.end());
}

TextRenderer& FrameDrawer::text() {
    return *m_text;
}

TextureStats FrameDrawer::textureStats() const {
    // A copy of the picture cache's figures, so adding the label textures to it leaves the cache's
    // own counts alone.
    TextureStats s = m_textures.stats();
    s.bytes += m_text->cachedBytes();
    s.count += m_text->cachedCount();
    s.dropped += m_text->dropped();
    return s;
}

void FrameDrawer::draw() {
    // Read once and kept for the frame, so that both caches and the world and particle passes work
    // with one size.
    m_screen = m_core.service<App>().screenSize();
    m_textures.beginFrame(m_screen);
    m_text->beginFrame(m_screen);
    // Clip and blend mode are renderer state that outlives a frame, and a top layer may have
    // changed them last time. fillRect() relies on the blend mode for translucent colours.
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);

    const Camera* camera = m_core.service<RenderModel>().findMainCamera();
    m_camera = camera;
    const Rect screen{0, 0, m_screen.x, m_screen.y};
    // The camera draws the whole screen; without one the bare screen shows.
    if (!camera) {
        // With no camera the world and the particles are skipped, but the UI, the overlay and the
        // top layers are still drawn over this colour.
        SDL_SetRenderDrawColor(&m_renderer, toByte(kBareScreen.r), toByte(kBareScreen.g),
                               toByte(kBareScreen.b), 255);
        SDL_RenderClear(&m_renderer);
    }
    float pixelsPerUnit = 0;
    if (camera) {
        Color background = camera->background;
        // fillRect() blends, so a background with an alpha below 1 would let through whatever the
        // target held before.
        background.a = 1;
        pixelsPerUnit = camera->pixelsPerUnit(m_screen);
        drawWorld(pixelsPerUnit, screen, background);
    }
    drawUi();
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    drawOverlay();
    if (camera) drawParticles(pixelsPerUnit);
    for (std::size_t i = 0; i < m_topLayers.size(); ++i) {
        // Set again for each layer: one that leaves a clip or another blend mode behind must not
        // affect the next.
        SDL_RenderSetClipRect(&m_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
        m_core.guard("draw the top layer", [&] { m_topLayers[i].second(m_renderer); });
    }
    // Wanted sprites may be sized in world units, which need the camera's scale to become pixels;
    // without a camera the list waits for a later frame. This and the two releases follow the
    // painting, so no pass still holds a texture that goes.
    if (camera) rasteriseWanted(pixelsPerUnit);
    releaseLeftScene();
    m_textures.dropUnusedSizes();
}

void FrameDrawer::releaseLeftScene() {
    // Works by comparing load counts, so it goes on only in the first frame drawn after the count
    // changed; several loads between two frames cause a single release.
    const int loads = m_core.scenes().loads();
    if (loads == m_scenesLoaded) return;
    m_scenesLoaded = loads;
    m_named.clear();
    // Hidden objects' pictures go too: a dialog that opens later rasterises
    // again (a large raster comes back from the disk cache in a couple of
    // milliseconds) rather than hold megabytes the whole scene long.
    m_core.graph().forEachObject([&](GameObject& o) {
        // Only the object has to be active: a disabled component on it still has its picture kept.
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (const auto* r = dynamic_cast<const SpriteRenderer*>(c.get()))
                m_named.insert(r->sprite.name);
            else if (const auto* image = dynamic_cast<const Image*>(c.get()))
                m_named.insert(image->sprite.name);
            else if (const auto* raw = dynamic_cast<const RawImage*>(c.get()))
                m_named.insert(raw->texture);
        }
    });
    // What the loading screen prepares for the scene after it.
    for (const RenderModel::WantedSprite& w : m_core.service<RenderModel>().wantedSprites())
        m_named.insert(w.name);
    m_textures.keepOnly(m_named);
}

// Works through the wanted list over as many frames as it takes. The clock is read between
// sprites, so one slow raster can run past the budget; what is left stays in the list for the next
// frame.
void FrameDrawer::rasteriseWanted(float pixelsPerUnit) {
    // A few milliseconds a frame: a 60 Hz frame keeps its time.
    constexpr auto kBudget = std::chrono::milliseconds(4);
    auto& wanted = m_core.service<RenderModel>().wantedSprites();
    if (wanted.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    const SpriteCatalog& sprites = m_core.service<RenderModel>().sprites();
    while (!wanted.empty() && std::chrono::steady_clock::now() - start < kBudget) {
        // Moved out before pop_back() destroys the entry. Each sprite is tried once, whether or
        // not a texture comes of it.
        const RenderModel::WantedSprite w = std::move(wanted.back());
        wanted.pop_back();
        // A positive screen width means the size is already in pixels. Otherwise the world size is
        // scaled: 2 by 1 units at 50 pixels a unit ask for 100 by 50.
        const bool onScreen = w.screenSize.x > 0;
        const float width = onScreen ? w.screenSize.x : w.worldSize.x * pixelsPerUnit;
        const float height = onScreen ? w.screenSize.y : w.worldSize.y * pixelsPerUnit;
        // Written as a negated comparison so that a NaN size is skipped too, which width < 0.5f
        // would let through.
        if (!(width >= 0.5f && height >= 0.5f)) continue;
        // The texture itself is not used here. It is requested with the same kind of size and
        // aspect as place() passes, so that the raster is ready when the sprite is first drawn.
        const Vec2 natural = sprites.naturalSize(Sprite{w.name});
        (void)m_textures.sprite(sprites.directory(), w.name, width, height,
                                natural.y > 0 ? natural.x / natural.y : 1);
    }
}

// Blends according to the renderer's draw blend mode, which draw() sets; the textures in copy()
// each carry a mode of their own.
void FrameDrawer::fillRect(Rect rect, Color color) {
    SDL_SetRenderDrawColor(&m_renderer, toByte(color.r), toByte(color.g), toByte(color.b),
                           toByte(color.a));
    const SDL_FRect r = toSdl(rect);
    SDL_RenderFillRectF(&m_renderer, &r);
}

// The line is one pixel wide; drawOverlay() nests several for a thicker border.
void FrameDrawer::outlineRect(Rect rect, Color color) {
    SDL_SetRenderDrawColor(&m_renderer, toByte(color.r), toByte(color.g), toByte(color.b),
                           toByte(color.a));
    const SDL_FRect r = toSdl(rect);
    SDL_RenderDrawRectF(&m_renderer, &r);
}

void FrameDrawer::copy(SDL_Texture& texture, Rect dst, float angle, bool flipX, bool flipY,
                       Color tint, bool opaque, const Rect* srcFraction) {
    // Leaves before the texture is touched, as nothing would show.
    if (tint.a <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    if (srcFraction) {
        // Fractions of the texture become whole texels: a width of 0.25 on a 200 texel texture
        // gives 50, and 49 after the last column is held back.
        src = {static_cast<int>(std::lround(srcFraction->x * tw)),
               static_cast<int>(std::lround(srcFraction->y * th)),
               static_cast<int>(std::lround(srcFraction->width * tw)),
               static_cast<int>(std::lround(srcFraction->height * th))};
        // Filtering reads a texel beyond the source's edge: keep the cut-off part out.
        if (srcFraction->width < 1 && src.w > 1) --src.w;
        // A thin slice can round to nothing: 0.002 of 200 texels is 0.4, which becomes 0.
        if (src.w <= 0 || src.h <= 0) return;
    }
    // A raster a pixel off the drawn size is copied 1:1: the software
    // renderer's unscaled copy is far cheaper than a filtered one.
    if (std::fabs(static_cast<float>(src.w) - dst.width) <= 1.0f &&
        std::fabs(static_cast<float>(src.h) - dst.height) <= 1.0f) {
        // Keeps the centre, takes the texture's size and puts the corner on a whole pixel. A 100
        // texel picture meant for x 10.3 and width 100.6 has its centre at 60.6, so it lands at x
        // 11 with width 100.
        const Vec2 c = dst.center();
        dst.width = static_cast<float>(src.w);
        dst.height = static_cast<float>(src.h);
        dst.x = std::round(c.x - dst.width / 2);
        dst.y = std::round(c.y - dst.height / 2);
    }
    // Colour, alpha and blend mode stay on the texture, and one texture may serve many sprites or
    // particles, so they are set for each copy rather than trusted from the last.
    SDL_SetTextureColorMod(&texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(&texture, toByte(tint.a));
    // Blending reads every pixel under the picture back: an opaque one drawn
    // whole, upright, simply replaces them. A turned one leaves corners,
    // which only blending keeps clear.
    const bool replaces = opaque && toByte(tint.a) == 255 && angle == 0;
    // The tint's alpha is tested as a byte, as SDL will use it: 0.999 rounds to 255 and counts as
    // solid.
    SDL_SetTextureBlendMode(&texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect d = toSdl(dst);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(&m_renderer, &texture, &src, &d);
    } else {
        // The angle is in degrees, clockwise; the null centre makes SDL turn the picture about the
        // middle of d.
        SDL_RenderCopyExF(&m_renderer, &texture, &src, &d, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

// Gathers the visible sprites, sorts them into painting order and draws them over the background.
// The renderer pointers in m_items serve this pass only: the list is cleared before it is filled
// again.
void FrameDrawer::drawWorld(float pixelsPerUnit, Rect view, Color background) {
    m_items.clear();
    std::size_t order = 0;
    m_core.graph().forEachObject([&](GameObject& o) {
        // Counted before the active check, so the number is the object's place in the whole
        // hierarchy.
        ++order;
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* r = dynamic_cast<SpriteRenderer*>(c.get());
                r && r->enabled() && !r->removed() && !r->sprite.empty())
                m_items.push_back({r, o.position().z, order});
    });
    // The sorting order outranks depth: a sprite of order 1 at z 9 is drawn after one of order 0
    // at z 2, although it is farther away. The hierarchy decides only between sprites equal in
    // both.
    std::sort(m_items.begin(), m_items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.order < b.order;
    });
    bool first = true;
    for (const WorldItem& item : m_items) {
        const PlacedSprite sprite = place(*item.renderer, pixelsPerUnit);
        // The background is settled only once the bottom sprite has been placed, because its
        // texture must be known to tell whether it hides everything. An invisible bottom sprite
        // has no texture, so the fill happens.
        if (first) {
            // An opaque picture over the whole view leaves nothing of the background to see.
            const bool hidesBackground = sprite.texture.texture && sprite.texture.opaque &&
                                         sprite.angle == 0 && sprite.tint.a >= 1 &&
                                         covers(sprite.rect, view);
            if (!hidesBackground) fillRect(view, background);
            first = false;
        }
        drawSprite(sprite);
    }
    // With no sprite at all the loop never reached its fill.
    if (first) fillRect(view, background);
}

// Works out where a sprite lands and fetches its raster at that pixel size. Each early return
// leaves the texture empty, which drawSprite() takes as nothing to draw.
FrameDrawer::PlacedSprite FrameDrawer::place(const SpriteRenderer& renderer, float pixelsPerUnit) {
    PlacedSprite placed;
    // An invisible sprite is neither drawn nor rasterised.
    if (renderer.color.a <= 0) return placed;
    const GameObject& o = renderer.object();
    const Vec3 scale = o.lossyScale();
    const Vec2 size = renderer.size();
    // A negative scale mirrors rather than shrinks: size 2, scale -1.5 and 40 pixels a unit give a
    // width of 120, and the sign goes into flipX below.
    const float w = std::fabs(size.x * scale.x) * pixelsPerUnit;
    const float h = std::fabs(size.y * scale.y) * pixelsPerUnit;
    // The negated form also turns away NaN sizes.
    if (!(w >= 0.5f && h >= 0.5f)) return placed;
    const Vec2 natural = m_core.service<RenderModel>().sprites().naturalSize(renderer.sprite);
    // Width over height, so a natural size of 300 by 150 gives 2; without a height it falls back
    // to a square rather than divide by zero.
    const float aspect = natural.y > 0 ? natural.x / natural.y : 1;
    placed.texture = m_textures.sprite(m_core.service<RenderModel>().sprites().directory(),
                                       renderer.sprite.name, w, h, aspect);
    // The object's position marks the middle of the sprite, so half the size is taken off for the
    // corner.
    const Vec2 c = m_camera->worldToScreen(o.position(), m_screen);
    placed.rect = {c.x - w / 2, c.y - h / 2, w, h};
    // World angles turn counter-clockwise with y up; SDL's turn clockwise on screen.
    placed.angle = -o.rotation();
    // Two mirrorings cancel out: a negative scale on a renderer that is itself flipped shows the
    // picture the right way round.
    placed.flipX = (scale.x < 0) != renderer.flipX;
    placed.flipY = (scale.y < 0) != renderer.flipY;
    placed.tint = renderer.color;
    return placed;
}

void FrameDrawer::drawSprite(const PlacedSprite& sprite) {
    if (!sprite.texture.texture) return;
    copy(*sprite.texture.texture, sprite.rect, sprite.angle, sprite.flipX, sprite.flipY,
         sprite.tint, sprite.texture.opaque);
}

void FrameDrawer::drawUi() {
    for (UiGraphic* g : m_core.service<RenderModel>().ui().graphicsInDrawOrder()) drawGraphic(*g);
}

// Turns away what cannot be seen, then draws by the graphic's kind; one that is no image, raw
// image or text draws nothing.
void FrameDrawer::drawGraphic(UiGraphic& graphic) {
    const Rect rect = screenRect(graphic);
    if (rect.width < 0.5f || rect.height < 0.5f) return;
    const Color color = graphic.drawColor();
    // A fully transparent graphic (a tap area) is neither drawn nor rasterised.
    if (color.a <= 0) return;
    const GameObject& o = graphic.object();
    float angle = 0;
    bool flipX = false, flipY = false;
    // Rotation and mirroring count relative to the canvas's own object, so turning or mirroring
    // the canvas as a whole does not show. An object at 120 degrees under a canvas at 90 gives
    // -30. Outside a canvas the picture stays upright.
    if (const Canvas* canvas = canvasOf(o)) {
        const GameObject& root = canvas->object();
        angle = -(o.rotation() - root.rotation());
        flipX = (o.lossyScale().x < 0) != (root.lossyScale().x < 0);
        flipY = (o.lossyScale().y < 0) != (root.lossyScale().y < 0);
    }
    const std::string& directory = m_core.service<RenderModel>().sprites().directory();
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        const float fill = clamp01(image->fillAmount);
        if (fill <= 0) return;
        const Rect part = filledPart(rect, fill);
        if (image->sprite.empty()) {
            // An image without a sprite is a plain block of its colour, and is not turned.
            fillRect(part, color);
            return;
        }
        const Vec2 natural = m_core.service<RenderModel>().sprites().naturalSize(image->sprite);
        // Asked for at the full size even when partly filled, so a bar moving from 0.3 to 0.4 goes
        // on using one raster.
        const TextureRef t =
            m_textures.sprite(directory, image->sprite.name, rect.width, rect.height,
                              natural.y > 0 ? natural.x / natural.y : 1);
        if (!t.texture) return;
        if (fill >= 1) {
            copy(*t.texture, rect, angle, flipX, flipY, color, t.opaque);
        } else {
            // Source and destination are cut by the same fraction, so the picture is cropped, not
            // squeezed: at 0.25 the left quarter of the texture is drawn.
            const Rect src{0, 0, fill, 1};
            copy(*t.texture, part, angle, flipX, flipY, color, t.opaque, &src);
        }
    } else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
        const TextureRef t = m_textures.picture(directory, raw->texture, rect.width, rect.height);
        if (t.texture) copy(*t.texture, rect, angle, flipX, flipY, color, t.opaque);
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
        // Text follows the canvas's scale but not the angle or flips above: font size 30 on a
        // canvas at scale 1.5 is drawn at 45 pixels.
        float scale = 1;
        if (const Canvas* canvas = canvasOf(o)) scale = placeCanvas(*canvas, m_core).scale;
        m_text->draw(text->text, static_cast<int>(std::lround(text->fontSize * scale)), rect,
                     text->alignment, color);
    }
}

// Draws the commands in list order, so later ones cover earlier ones. A command that is not a
// texture is drawn as a button: face, edge, then label.
void FrameDrawer::drawOverlay() {
    const std::string& directory = m_core.service<RenderModel>().sprites().directory();
    for (const OverlayCommand& c : m_core.service<RenderModel>().overlay().commands()) {
        if (c.kind == OverlayCommand::Kind::Texture) {
            if (c.texture.isSolid()) {
                fillRect(c.rect, times(c.texture.color, c.tint));
            } else {
                const TextureRef t =
                    m_textures.picture(directory, c.texture.name, c.rect.width, c.rect.height);
                if (t.texture)
                    copy(*t.texture, c.rect, 0, false, false, times(c.texture.color, c.tint),
                         t.opaque);
            }
            continue;
        }
        // Darkens only the colour channels: pressed, the red of 0.99 becomes 0.792, while the
        // alpha stays 1 until the tint is applied.
        const float shade = c.pressed ? 0.8f : 1.0f;
        const Color face{kButtonFace.r * shade, kButtonFace.g * shade, kButtonFace.b * shade, 1};
        fillRect(c.rect, times(face, c.tint));
        const Color edge = times(kButtonEdge, c.tint);
        for (int i = 0; i < 3; ++i)
            outlineRect({c.rect.x + static_cast<float>(i), c.rect.y + static_cast<float>(i),
                         c.rect.width - 2.0f * static_cast<float>(i),
                         c.rect.height - 2.0f * static_cast<float>(i)},
                        edge);
        // Half the button's height up to a limit: a height of 60 gives 30 pixel text, and 120
        // gives 48 rather than 60.
        m_text->draw(c.label, static_cast<int>(std::lround(std::min(c.rect.height * 0.5f, 48.0f))),
                     c.rect, TextAlignment::Center, times(kButtonLabel, c.tint));
    }
}

SDL_Texture* FrameDrawer::star() {
    // One attempt only: after a failure this returns null from then on, instead of parsing the
    // picture and logging the error again each frame.
    if (m_star || m_starTried) return m_star.get();
    m_starTried = true;
    // The size leaves out the zero that ends the string literal, which is not part of the SVG.
    RWopsPtr src(SDL_RWFromConstMem(kStarSvg, static_cast<int>(sizeof(kStarSvg) - 1)));
    SurfacePtr surface(src ? IMG_LoadSizedSVG_RW(src.get(), 64, 64) : nullptr);
    if (surface) m_star.reset(SDL_CreateTextureFromSurface(&m_renderer, surface.get()));
    if (m_star)
        prepareTexture(*m_star);
    else
        m_core.log().error(std::string("sparkles cannot be drawn: ") + SDL_GetError());
    return m_star.get();
}

// Draws the playing effects with one shared star texture, lowest sorting order first.
void FrameDrawer::drawParticles(float pixelsPerUnit) {
    std::vector<const ParticleEffect*>& effects = m_effects;
    effects.clear();
    // By sorting order, ties in hierarchy order: an insertion sort needs no buffer.
    for (const ParticleEffect* e : m_core.service<RenderModel>().particleEffects()) {
        if (!e->isActiveAndEnabled() || !e->playing()) continue;
        effects.push_back(e);
        // The new effect moves forward past higher orders and stops at an equal one: with 1 and 3
        // in the list, another 1 passes the 3 and stays behind the first 1.
        for (std::size_t i = effects.size() - 1;
             i > 0 && effects[i - 1]->sortingOrder > e->sortingOrder; --i)
            std::swap(effects[i - 1], effects[i]);
    }
    if (effects.empty()) return;
    // Asked for only when an effect is playing, so the star is not made before it is needed.
    SDL_Texture* texture = star();
    if (!texture) return;
    const Camera& camera = *m_camera;
    for (const ParticleEffect* e : effects)
        for (const Particle& p : e->particles()) {
            const float side = p.size * pixelsPerUnit;
            if (side < 0.5f) continue;
            const Vec2 c = camera.worldToScreen(p.position, m_screen);
            Color tint = p.color;
            // The particle's current alpha replaces the one in its colour; they are not
            // multiplied.
            tint.a = p.alpha();
            // Passed as not opaque because the star's surroundings are clear and must be blended.
            // The angle changes sign for the same reason as in place().
            copy(*texture, {c.x - side / 2, c.y - side / 2, side, side}, -p.rotation, false, false,
                 tint, false);
        }
}

}  // namespace cc
