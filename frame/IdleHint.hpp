#pragma once

#include <optional>
#include <string_view>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Time.hpp"

namespace game {

// The hand that shows a child who has done nothing for a while the next
// thing to touch: on its own object (a "hand" sprite, hidden), beside the
// stage's own hints, whose states it never plays. It waits `firstDelay`
// seconds of game time from the scene's start while nothing has been
// touched, then `delay` from the last touch. It shows nothing while one of
// the stage's hands is showing or there is nothing to do, and hides at the
// next touch.
//
// The next thing is found from the scene as it is: the first object that
// can be dragged now, led to its place when it is a numbered piece with a
// shadow, or else the door or lid that covers the first one that cannot.
//
// An item let go short of its place is shown again at once, when it is home:
// the hand leads it from there to its place, whatever the wait.
//
// A voice says it too, for a child who cannot read: the stage's first step
// soon after its start (once there is something to do), then at each showing
// "tap" or "put it in its place". A line waits while another voice (a cheer,
// a prompt, the try-again) is heard and is dropped when the hand goes; one
// playing stops at a let-go, before the cheer it may earn. Prompts are
// effects: the sounds switch silences them, and the hand shows the same.
class IdleHint : public cc::Component {
public:
    static constexpr std::string_view typeName = "IdleHint";

    float firstDelay = 10;
    float delay = 10;
    // The spoken lines; a scene may leave any unset.
    cc::ComponentRef<cc::AudioSource> FirstPrompt;
    cc::ComponentRef<cc::AudioSource> TapPrompt;
    cc::ComponentRef<cc::AudioSource> PlacePrompt;

    // What the hand shows now: the object to touch, nullptr while it is hidden.
    [[nodiscard]] cc::GameObject* shownOn() const;
    // The scene's idle hint, if it has one.
    [[nodiscard]] static IdleHint* in(cc::Core& core);

    // After a miss: once the item is home, the hand leads it to its place
    // (unless a stage's own hand is showing); the next press forgets it.
    void remindOf(cc::GameObject& item, cc::Vec3 place);

    static void reflect(cc::Reflect<IdleHint>& r);

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct Touch {
        cc::ObjectRef object;
        cc::Vec3 from;
        std::optional<cc::Vec3> to;  // a drag's place
        cc::ObjectRef placePicture;  // a place's picture the hand turned on
    };

    struct Reminder {
        cc::ObjectRef item;
        cc::Vec3 place;
        cc::Ticks at = 0;
    };

    [[nodiscard]] std::optional<Touch> nextTouch() const;
    void remind();
    [[nodiscard]] bool aStageHandShows() const;
    [[nodiscard]] bool stillToDo(const Touch& touch) const;
    void show(const Touch& touch);
    void hide();
    void sayFirstStepWhenDue(cc::Ticks now);
    void sayWhatIsDue();
    void stopSaying();
    [[nodiscard]] bool aVoiceIsHeard() const;

    cc::Ticks m_lastTouch = 0;
    cc::Ticks m_nextLook = 0;
    bool m_touched = false;
    float m_restRotation = 0;
    std::optional<Touch> m_shown;
    std::optional<Reminder> m_reminder;
    cc::Ticks m_start = 0;
    bool m_firstStepSaid = false;
    cc::ComponentRef<cc::AudioSource> m_due;     // waits for the other voices
    cc::ComponentRef<cc::AudioSource> m_saying;  // the last line started
};

}  // namespace game
