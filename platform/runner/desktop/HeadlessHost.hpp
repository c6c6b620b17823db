#pragma once

#include <string>

#include "platform/render/sdl/Screenshot.hpp"
#include "platform/runner/FrameHost.hpp"

namespace cc {

class App;
class Engine;

// Frames of exactly `frame` (1/60 s unless asked), as fast as the machine
// allows, shown nowhere.
// Screenshots are drawn for real, by the same drawer as in a window, on a
// software renderer; with `drawEveryFrame` every frame is (the benchmarks).
class HeadlessHost final : public FrameHost {
public:
    explicit HeadlessHost(Engine& engine, Ticks frame = kTicksPerFrame60,
                          bool drawEveryFrame = false);

    [[nodiscard]] HostFrame beginFrame() override { return HostFrame::Run; }
    [[nodiscard]] Ticks frameTicks() override { return m_frame; }
    void endFrame() override;
    [[nodiscard]] std::string screenshot(const std::string& file) override;
    [[nodiscard]] bool waitsForWorkers() const override { return true; }
    [[nodiscard]] std::string drawError() const override { return m_drawError; }

private:
    App& m_app;
    HeadlessCanvas m_canvas;
    Ticks m_frame;
    bool m_drawEveryFrame;
    std::string m_drawError;
};

}  // namespace cc
