#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"

struct SDL_Renderer;

namespace cc {

class Engine;
class FrameDrawer;

// Frame timing as measured by whoever runs the loop.
struct FrameStats {
    float fps = 0;
    float frameMs = 0;
};

// The debug overlay (F1 in a window), a top layer of the drawer: frame rate,
// textures, the animator state of the objects the game asked to watch, the
// colliders' bounds and the names of what is under the pointer.
class DebugOverlay {
public:
    DebugOverlay(Engine& engine, FrameDrawer& drawer, std::vector<std::string> watchedAnimators);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void setShown(bool shown) { m_shown = shown; }
    [[nodiscard]] bool shown() const { return m_shown; }
    void setFrameStats(FrameStats stats) { m_stats = stats; }
    [[nodiscard]] FrameStats frameStats() const { return m_stats; }

private:
    void draw(SDL_Renderer& renderer);
    void outlineColliders(SDL_Renderer& renderer, std::vector<std::string>& lines);

    Engine& m_engine;
    FrameDrawer& m_drawer;
    std::vector<std::string> m_watched;
    int m_layer = 0;
    bool m_shown = false;
    FrameStats m_stats;
};

}  // namespace cc
