#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

namespace cc {
template <class T>
class Reflect;
}

namespace game {

// Starts the ad networks as the main menu's start does, for a run that
// begins past the menu: the build list's services scene carries it.
class AdStartUp : public cc::Component {
public:
    static constexpr std::string_view typeName = "AdStartUp";

    static void reflect(cc::Reflect<AdStartUp>&) {}

protected:
    void start() override;
};

}  // namespace game
