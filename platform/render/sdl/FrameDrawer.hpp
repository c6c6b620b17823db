#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// Frame timing as measured by whoever runs the loop, for the debug overlay.
struct FrameStats {
    float fps = 0;
    float frameMs = 0;
};

// Draws the engine's render model with an SDL renderer: letterbox bars, the
// world's sprites, the UI canvas, the overlay, particles, then the top layer.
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
    void setDebugOverlay(bool on) { m_debug = on; }
    [[nodiscard]] bool debugOverlay() const { return m_debug; }
    void setFrameStats(float fps, float frameMs) { m_stats = {fps, frameMs}; }
    [[nodiscard]] FrameStats frameStats() const { return m_stats; }

    // Views drawn above everything (the ad networks' banners and
    // interstitials), in the order added. Returns an id for removeTopLayer.
    int addTopLayer(TopLayer layer);
    void removeTopLayer(int id);

    [[nodiscard]] TextureCache& textures() { return m_textures; }
    [[nodiscard]] TextureStats textureStats() const;

private:
    struct WorldItem {
        SpriteRenderer* renderer;
        float z;
        std::size_t order;  // hierarchy order
    };

    void drawWorld(float pixelsPerUnit);
    void drawSprite(const SpriteRenderer& renderer, float pixelsPerUnit);
    void drawUi();
    void drawGraphic(UiGraphic& graphic);
    void drawOverlay();
    void drawParticles(float pixelsPerUnit);
    void drawDebug();
    void fillRect(Rect rect, Color color);
    void outlineRect(Rect rect, Color color);
    void copy(SDL_Texture& texture, Rect dst, float angle, bool flipX, bool flipY, Color tint,
              const Rect* srcFraction = nullptr);
    [[nodiscard]] SDL_Texture* star();

    Core& m_core;
    SDL_Renderer& m_renderer;
    TextureCache m_textures;
    std::unique_ptr<TextRenderer> m_text;
    TexturePtr m_star;
    bool m_starTried = false;
    bool m_debug = false;
    FrameStats m_stats;
    std::vector<std::pair<int, TopLayer>> m_topLayers;
    int m_nextTopLayer = 1;
    std::vector<WorldItem> m_items;  // reused every frame
    std::vector<const ParticleEffect*> m_effects;
    const Camera* m_camera = nullptr;  // this frame's
    Vec2 m_screen;
};

}  // namespace cc
