#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/ui/Image.hpp"

namespace game {

// The menu's two round picture buttons, music and the other sounds. Each
// shows its state and acts at once; the state is the engine's sound's own,
// so it holds on every scene for the rest of the process.
class SoundSwitches : public cc::Component {
public:
    static constexpr std::string_view typeName = "SoundSwitches";

    cc::ComponentRef<cc::Image> MusicBtn;
    cc::ComponentRef<cc::Image> SoundsBtn;
    cc::Sprite MusicOn, MusicOff, SoundsOn, SoundsOff;

    void ToggleMusic();
    void ToggleSounds();

    static void reflect(cc::Reflect<SoundSwitches>& r);

protected:
    // Shows the state a previous visit of the menu, or the last launch, left.
    void start() override;

private:
    // For the next launch.
    void keep();
    void show();
};

}  // namespace game
