#pragma once

namespace game {

// Process-wide flags that outlive scenes.
struct GameConstants {
    // Set by the first MeroAdHandler::initializeSDK: ad and analytics start-up runs once a run.
    static inline bool firstTimeCheck = false;
};

}  // namespace game
