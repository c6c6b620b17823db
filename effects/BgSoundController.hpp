#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// Keeps the first music object of the process across scene loads; later
// copies remove themselves before their music can start.
class BgSoundController : public cc::Component {
public:
    static constexpr std::string_view typeName = "BgSoundController";

    // The surviving music component, or null.
    [[nodiscard]] static BgSoundController* Instance() { return instance; }

    static void reflect(cc::Reflect<BgSoundController>&) {}

protected:
    void awake() override;
    void onDestroy() override;

private:
    friend void resetProcessState();
    // Cleared when that component goes, so it always names a live one.
    static inline BgSoundController* instance = nullptr;
};

}  // namespace game
