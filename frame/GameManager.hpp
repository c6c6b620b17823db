#pragma once

#include <memory>

namespace game {

// The little state that outlives every scene: made on first use, kept until
// the process ends, never stored.
class GameManager {
public:
    bool b_ExitDialogEnable = false;
    // Build index that the loading screen goes on to.
    int sceneNumber = 0;
    bool p1 = false;
    int snd = 0;
    int lv = 0;
    int LayerColor = 0;
    // Loading screens of this process whose bar reached its first half.
    int currentaddnumber = 0;
    int TaskCounter = 0;

    GameManager() { LayerColor = 4; }

    [[nodiscard]] static GameManager& Instance();
    // Tests start each case from a fresh process's state.
    static void resetForTests();

private:
    static inline std::unique_ptr<GameManager> instance;
};

}  // namespace game
