#include "platform/runner/Main.hpp"
#include "game/GameTypes.hpp"

int main(int argc, char** argv) {
    // The debug overlay shows which state the HandIndication animator is in.
    return cc::runMain(argc, argv, game::registerGameTypes, CC_SOURCE_DIR, {"HandIndication"});
}
