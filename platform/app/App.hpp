#pragma once

#include "platform/app/Input.hpp"
#include "platform/core/Math.hpp"

namespace cc {

class Engine;

// The application layer: input, screen, quit, URLs, reachability (to be filled in).
class App {
public:
    explicit App(Engine& engine) : m_engine(engine) {}
    [[nodiscard]] Input& input() { return m_input; }

    // The drawable size in pixels (the headless screen is 1500 x 1000).
    [[nodiscard]] Vec2 screenSize() const { return m_screenSize; }
    void setScreenSize(Vec2 size) { m_screenSize = size; }

private:
    Engine& m_engine;
    Input m_input;
    Vec2 m_screenSize{1500, 1000};
};

}  // namespace cc
