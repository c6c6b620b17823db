#include <iostream>

#include "game/GameTypes.hpp"
#include "platform/core/Engine.hpp"

int main() {
    cc::Engine engine(game::registerGameTypes);
    std::cout << "Cookie Cottage\n";
    return 0;
}
