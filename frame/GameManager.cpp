/*
 * Builds the one shared object on first use; a reset leaves earlier references dangling, and the
 * next Instance() starts from defaults.
 */
#include "frame/GameManager.hpp"

namespace game {

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return *instance;
}

void GameManager::resetForTests() {
    instance.reset();
}

}  // namespace game
