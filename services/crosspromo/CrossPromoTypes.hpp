#pragma once

namespace cc {
class TypeRegistry;
}

namespace game {

// cpManager, LoadCp and CrossPromotion.
void registerCrossPromoTypes(cc::TypeRegistry& registry);

}  // namespace game
