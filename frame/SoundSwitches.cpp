/*
 * Flips music and sounds, with the engine's audio holding the state that the buttons and the kept
 * settings follow. A toggle changes the audio first, then calls keep to store the result and show
 * to pick the pictures. Both read the audio back, so they have to come after the flip.
 */
#include "frame/SoundSwitches.hpp"

#include "platform/app/App.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void SoundSwitches::start() {
    show();
}

void SoundSwitches::ToggleMusic() {
    cc::Audio& audio = engine().audio();
    audio.setMusicOn(!audio.musicOn());
    log(audio.musicOn() ? "SoundSwitches: music on" : "SoundSwitches: music off");
    keep();
    show();
}

void SoundSwitches::ToggleSounds() {
    cc::Audio& audio = engine().audio();
    audio.setSoundsOn(!audio.soundsOn());
    log(audio.soundsOn() ? "SoundSwitches: sounds on" : "SoundSwitches: sounds off");
    keep();
    show();
}

void SoundSwitches::keep() {
    const cc::Audio& audio = engine().audio();
    cc::Remembered& remembered = engine().app().remembered();
    // Starts from the settings already kept, so whatever else they hold is written back unchanged.
    cc::KeptSettings kept = remembered.settings();
    kept.musicOn = audio.musicOn();
    kept.soundsOn = audio.soundsOn();
    remembered.keepSettings(kept);
}

// Sets both pictures from the audio, whichever switch was pressed, so start can use it as well.
void SoundSwitches::show() {
    cc::Audio& audio = engine().audio();
    MusicBtn->sprite = audio.musicOn() ? MusicOn : MusicOff;
    SoundsBtn->sprite = audio.soundsOn() ? SoundsOn : SoundsOff;
}

void SoundSwitches::reflect(cc::Reflect<SoundSwitches>& r) {
    r.field("MusicBtn", &SoundSwitches::MusicBtn)
        .field("SoundsBtn", &SoundSwitches::SoundsBtn)
        .field("MusicOn", &SoundSwitches::MusicOn)
        .field("MusicOff", &SoundSwitches::MusicOff)
        .field("SoundsOn", &SoundSwitches::SoundsOn)
        .field("SoundsOff", &SoundSwitches::SoundsOff)
        .operation("ToggleMusic", &SoundSwitches::ToggleMusic)
        .operation("ToggleSounds", &SoundSwitches::ToggleSounds);
}

}  // namespace game
