#include "platform/runner/Main.hpp"
#include "game/GameTypes.hpp"

int main(int argc, char** argv) {
    return cc::runMain(argc, argv, game::registerGameTypes, CC_SOURCE_DIR);
}
