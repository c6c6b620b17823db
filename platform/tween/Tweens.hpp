#pragma once

namespace cc {

class Engine;

// The tweening library (to be filled in).
class Tweens {
public:
    explicit Tweens(Engine& engine) : m_engine(engine) {}
    void advance(float dt);

private:
    Engine& m_engine;
};

}  // namespace cc
