#include "game/Game.hpp"

#include "frame/LiveDrags.hpp"
#include "game/GameTypes.hpp"
#include "game/ProcessState.hpp"

namespace game {

cc::GameDefinition definition() {
    // The debug overlay shows which state the HandIndication animator is in.
    return {registerGameTypes, resetProcessState, {"HandIndication"}, liveDrags};
}

}  // namespace game
