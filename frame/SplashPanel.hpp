#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"

namespace game {

// The splash: shown for 3 s, then the loading screen.
class SplashPanel : public cc::Component {
public:
    static constexpr std::string_view typeName = "SplashPanel";

    cc::Routine changeScene();

    static void reflect(cc::Reflect<SplashPanel>& r);

protected:
    void start() override;
};

}  // namespace game
