#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/sdl/TextureCache.hpp"

struct SDL_Renderer;

namespace cc {

class Camera;
class Core;
class ParticleEffect;
class SpriteRenderer;
class TextRenderer;
class UiGraphic;

// Draws the engine's render model with an SDL renderer: the world's sprites
// over the whole screen, the UI canvas, the overlay, particles, then the top layer.
// The same code draws into a window and into a headless screenshot.
class FrameDrawer {
public:
    using TopLayer = std::function<void(SDL_Renderer&)>;

    FrameDrawer(Core& core, SDL_Renderer& renderer);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Draws the current frame into the renderer's target (not presented).
    void draw();

    // Views drawn above everything (the ad networks' banners and
    // interstitials, a debug overlay), in the order added. Returns an id for
    // removeTopLayer.
    int addTopLayer(TopLayer layer);
    void removeTopLayer(int id);

    [[nodiscard]] TextureCache& textures() { return m_textures; }
    // The labels' renderer, for a top layer that writes text.
    [[nodiscard]] TextRenderer& text();
    [[nodiscard]] TextureStats textureStats() const;

private:
    struct WorldItem {
        SpriteRenderer* renderer;
        float z;
        std::size_t order;  // hierarchy order
    };

    // A world sprite as it lands on the screen; no texture when nothing shows.
    struct PlacedSprite {
        TextureRef texture;
        Rect rect;
        float angle = 0;
        bool flipX = false, flipY = false;
        Color tint;
    };

    // Fills the view with the camera's background unless the bottom sprite covers it.
    void drawWorld(float pixelsPerUnit, Rect view, Color background);
    void rasteriseWanted(float pixelsPerUnit);
    // Once a newly loaded scene has drawn its first frame, frees the pictures
    // of the scene before it: only what the active objects (the persistent
    // ones too) and the sprites wanted for the next scene name stays.
    void releaseLeftScene();
    [[nodiscard]] PlacedSprite place(const SpriteRenderer& renderer, float pixelsPerUnit);
    void drawSprite(const PlacedSprite& sprite);
    void drawUi();
    void drawGraphic(UiGraphic& graphic);
    void drawOverlay();
    void drawParticles(float pixelsPerUnit);
    void fillRect(Rect rect, Color color);
    void outlineRect(Rect rect, Color color);
    // `opaque`: the texture has no pixel to see through (TextureRef::opaque).
    void copy(SDL_Texture& texture, Rect dst, float angle, bool flipX, bool flipY, Color tint,
              bool opaque, const Rect* srcFraction = nullptr);
    [[nodiscard]] SDL_Texture* star();

    Core& m_core;
    SDL_Renderer& m_renderer;
    TextureCache m_textures;
    std::unique_ptr<TextRenderer> m_text;
    TexturePtr m_star;
    bool m_starTried = false;
    std::vector<std::pair<int, TopLayer>> m_topLayers;
    int m_nextTopLayer = 1;
    std::vector<WorldItem> m_items;  // reused every frame
    std::vector<const ParticleEffect*> m_effects;
    const Camera* m_camera = nullptr;         // this frame's
    int m_scenesLoaded = 0;                   // as of the last release
    std::unordered_set<std::string> m_named;  // reused by each release
    Vec2 m_screen;
};

}  // namespace cc
