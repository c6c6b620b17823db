#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// Leaves a scene through the loading screen: stores where to go, then loads
// the loading screen a second later. Each stage scene has one, so its start
// is where the stage reached is remembered for the menu's Play.
class NextSceneCalling : public cc::Component {
public:
    static constexpr std::string_view typeName = "NextSceneCalling";

    bool test = false;

    void CallingFromOtherScene(int temp);

    static void reflect(cc::Reflect<NextSceneCalling>& r);

protected:
    void start() override;

private:
    void SceneCalled();
};

}  // namespace game
