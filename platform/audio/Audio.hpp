#pragma once

namespace cc {

class Engine;

// Audio sources' back end (to be filled in).
class Audio {
public:
    explicit Audio(Engine& engine) : m_engine(engine) {}

private:
    Engine& m_engine;
};

}  // namespace cc
