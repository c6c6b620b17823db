#pragma once

#include "platform/app/Input.hpp"

namespace cc {

class Engine;

// The application layer: input, screen, quit, URLs, reachability (to be filled in).
class App {
public:
    explicit App(Engine& engine) : m_engine(engine) {}
    [[nodiscard]] Input& input() { return m_input; }

private:
    Engine& m_engine;
    Input m_input;
};

}  // namespace cc
