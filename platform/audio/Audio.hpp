#pragma once

namespace cc {

class Engine;
class TypeRegistry;

// Audio sources' back end (to be filled in).
class Audio {
public:
    explicit Audio(Engine& engine) : m_engine(engine) {}

private:
    Engine& m_engine;
};

void registerAudioTypes(TypeRegistry& registry);

}  // namespace cc
