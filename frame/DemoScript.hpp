#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// A "Start" button in the overlay that tries the fade.
class DemoScript : public cc::Component {
public:
    static constexpr std::string_view typeName = "DemoScript";

    std::string scene;
    cc::Color loadToColor{1, 1, 1, 1};

    void overlayDraw(cc::Overlay& overlay) override;

    static void reflect(cc::Reflect<DemoScript>& r);
};

}  // namespace game
