/*
 * Fills the registry with the render, physics, audio and ad component types; the Engine
 * constructor calls it before the game adds its own.
 */
#include "platform/engine/EngineTypes.hpp"

#include "platform/ads/AdHost.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc {

void registerEngineTypes(TypeRegistry& registry) {
    registerRenderTypes(registry);
    registerPhysicsTypes(registry);
    registerAudioTypes(registry);
    registry.add<ads::AdHost>();
}

}  // namespace cc
