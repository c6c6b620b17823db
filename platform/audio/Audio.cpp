#include "platform/audio/Audio.hpp"

namespace cc {
void registerAudioTypes(TypeRegistry& /*registry*/) {}
}  // namespace cc
