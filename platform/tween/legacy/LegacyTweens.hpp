#pragma once

namespace cc {

class Engine;

// The named-argument tweening library (to be filled in).
class LegacyTweens {
public:
    explicit LegacyTweens(Engine& engine) : m_engine(engine) {}
    void advance(float dt);

private:
    Engine& m_engine;
};

}  // namespace cc
