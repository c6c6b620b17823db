#pragma once

namespace cc {

class Engine;

// Immediate-mode overlay drawn once a frame (to be filled in).
class Overlay {};

// Camera, UI, animators, overlay (to be filled in).
class RenderModel {
public:
    explicit RenderModel(Engine& engine) : m_engine(engine) {}
    // Routes a press to the UI first; true if the UI took it.
    bool routePointer();
    void advanceAnimators(float dt);
    void beginDraw();
    void endDraw();
    [[nodiscard]] Overlay& overlay() { return m_overlay; }

private:
    Engine& m_engine;
    Overlay m_overlay;
};

}  // namespace cc
