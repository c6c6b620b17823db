#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {
class Engine;
}

namespace game {

// A short "Wait a moment" where the parent gate would have opened while it
// is locked, so that a grown-up sees why the button did nothing. It takes no
// presses: the scene behind it answers as before.
class GateWaitNote : public cc::Component {
public:
    static constexpr std::string_view typeName = "GateWaitNote";
    static constexpr std::string_view kObjectName = "GateWaitNote";
    static constexpr float kSeconds = 1.5f;

    // Shows the note, or keeps the one that is up for another while.
    static void show(cc::Engine& engine);

    static void reflect(cc::Reflect<GateWaitNote>&) {}

protected:
    void update() override;

private:
    float m_left = kSeconds;
};

}  // namespace game
