#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace cc {
template <class T>
class Reflect;
}

namespace game {

// Hides its own object shortly after each time it is shown.
class DisableAdUi : public cc::Component {
public:
    static constexpr std::string_view typeName = "DisableAdUi";

    cc::Routine disableui();

    static void reflect(cc::Reflect<DisableAdUi>& r);

protected:
    void onEnable() override;
};

}  // namespace game
