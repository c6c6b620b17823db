/*
 * Names a kept picture's file from its capture time, adding a number in parentheses from the
 * second copy on.
 */
#include "platform/app/PictureKeeper.hpp"

#include <cstdio>

namespace cc {

std::string pictureFileName(const std::tm& taken, int copy) {
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &taken) == 0) stamp[0] = '\0';
    std::string name = std::string("Cookie Cottage ") + stamp;
    if (copy > 1) name += " (" + std::to_string(copy) + ")";
    return name + ".png";
}

}  // namespace cc
