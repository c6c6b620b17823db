/*
 * Hands the game's definition to the platform's runner, whose result becomes the exit code.
 */
#include "platform/runner/Main.hpp"
#include "game/Game.hpp"

int main(int argc, char** argv) {
    return cc::runMain(argc, argv, game::definition(), CC_SOURCE_DIR);
}
