/*
 * Turns hand-made SDL events into batches and checks the pointer state, back key and window
 * commands that result. The fixture pushes a batch, polls it back and hands each event to the
 * mapper, which updates an Input and returns a command for the window, if there is one. Assertions
 * read the Input afterwards, since flags that last one frame stay set until the next batch begins.
 * Positions are expected in drawable pixels, so window and drawable sizes are set before a batch
 * is handled.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/app/Input.hpp"
#include "platform/app/sdl/DrawableScale.hpp"
#include "platform/app/sdl/EventInput.hpp"

namespace cc {
namespace {

// Passing SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch rather than from
// a real mouse.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse builders' window
// coordinates. Passing SDL_MOUSE_TOUCHID as the touch id marks a finger that SDL made from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks the key-downs sent while a key is kept pressed, as opposed to the first
// one.
SDL_Event key(bool down, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// Events go through SDL's own queue, as they do in the game, under the
// dummy video driver: no display is needed.
class EventInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before the video subsystem starts, since SDL picks its driver at that point.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    void SetUp() override {
        // Pumping first moves pending events into the queue, so that the flush removes them too
        // and each test starts with an empty one.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Equal sizes mean a scale of 1, so mouse coordinates pass through unchanged unless a test
        // sets other sizes.
        events.setSizes({1200, 800}, {1200, 800});
    }

    // One frame's batch: pushed, then polled and handled as the loop does.
    std::vector<WindowCommand> frame(std::vector<SDL_Event> batch) {
        return play(input, events, std::move(batch));
    }
    // Static and given its own Input and mapper, so that a table test can run each case on a new
    // pair instead of the fixture's.
    static std::vector<WindowCommand> play(Input& input, EventInput& events,
                                           std::vector<SDL_Event> batch) {
        // The previous frame is closed here rather than at the end. Closing it after the polling
        // would wipe the one-frame flags before the caller could check them.
        input.endFrame();
        events.beginFrame();
        // SDL_PushEvent copies the event and returns 1 when it was queued; 0 means a filter
        // dropped it, which would make the test meaningless.
        for (SDL_Event& e : batch) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        std::vector<WindowCommand> commands;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The dummy driver may add events of its own; only ours count.
            const WindowCommand c = events.handle(e);
            if (c != WindowCommand::None) commands.push_back(c);
        }
        return commands;
    }

    // Declared before the mapper, which is constructed from a reference to it.
    Input input;
    EventInput events{input};
};

// wentDown and released describe changes within the latest frame, while held is the state at its
// end. A tap inside one frame therefore has both changes set and held false.
struct PointerState {
    bool wentDown, held, released;
    float x, y;
};

void expectPointer(const Input& input, PointerState want) {
    EXPECT_EQ(input.wentDown(), want.wentDown);
    EXPECT_EQ(input.held(), want.held);
    EXPECT_EQ(input.released(), want.released);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, want.x);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, want.y);
}

TEST_F(EventInputTest, OneBatchOfPointerEvents) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> batch;
        PointerState want;
    };
    // Sizes are 1200 by 800, so a finger at (0.5, 0.25) lands on (600, 200). Mouse and touch each
    // come with a synthetic copy of the other, and those copies must leave the state untouched, or
    // one press would count twice. When two sources overlap, the one that pressed first keeps the
    // pointer, including its position.
    const Case cases[] = {
        {"mouse press", {mouseButton(true, 100, 50)}, {true, true, false, 100, 50}},
        {"tap within one frame",
         {mouseButton(true, 100, 50), mouseButton(false, 110, 60)},
         {true, false, true, 110, 60}},
        {"mouse copy of a touch",
         {mouseButton(true, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {false, false, false, 0, 0}},
        {"mouse-made finger",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {false, false, false, 0, 0}},
        {"right button",
         {mouseButton(true, 100, 50, SDL_BUTTON_RIGHT)},
         {false, false, false, 0, 0}},
        {"finger in drawable pixels",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f)},
         {true, true, false, 600, 200}},
        {"second finger does not move the first",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), finger(SDL_FINGERUP, 2, 0.2f, 0.2f)},
         {true, true, false, 600, 200}},
        {"mouse does not take a finger's press",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), mouseButton(true, 10, 10), mouseMove(20, 20),
          mouseButton(false, 20, 20)},
         {true, true, false, 600, 200}},
        {"hover moves the pointer", {mouseMove(30, 40)}, {false, false, false, 30, 40}},
        {"synthetic hover ignored",
         {mouseMove(30, 40, SDL_TOUCH_MOUSEID)},
         {false, false, false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each case, so that a finger or button still down in one case cannot own
        // the pointer in the next.
        Input fresh;
        EventInput mapper(fresh);
        mapper.setSizes({1200, 800}, {1200, 800});
        // Pointer events must not produce window commands.
        EXPECT_TRUE(play(fresh, mapper, c.batch).empty());
        expectPointer(fresh, c.want);
    }
}

TEST_F(EventInputTest, OnlyTheFirstFingerDrivesThePointerUntilItLifts) {
    frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)});
    frame({finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    // The release comes from the first finger, and the position stays where that finger was.
    expectPointer(input, {false, false, true, 600, 400});
    // The second finger was not first down: it stays ignored after the first lifts.
    frame({finger(SDL_FINGERMOTION, 2, 0.25f, 0.25f), finger(SDL_FINGERUP, 2, 0.25f, 0.25f)});
    expectPointer(input, {false, false, false, 600, 400});
    // Once no finger owns the pointer, a new one can take it: a quarter of 1200 by 800 is (300,
    // 200).
    frame({finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f)});
    expectPointer(input, {true, true, false, 300, 200});
}

TEST_F(EventInputTest, PointerIsInDrawablePixelsOnAHighDensityScreen) {
    // The drawable has twice the window's size on both axes, so a click at (600, 400) must read as
    // (1200, 800).
    events.setSizes({1200, 800}, {2400, 1600});
    frame({mouseButton(true, 600, 400)});
    expectPointer(input, {true, true, false, 1200, 800});
    frame({mouseMove(300, 200)});
    expectPointer(input, {false, true, false, 600, 400});
    // The mouse lets go earlier in the same batch, which leaves the pointer free for the finger.
    // Fractions scale by the drawable size: 0.75 of 2400 is 1800 and 0.5 of 1600 is 800.
    frame({mouseButton(false, 300, 200), finger(SDL_FINGERDOWN, 1, 0.75f, 0.5f)});
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 1800);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 800);
}

TEST(DrawableScale, WindowToDrawable) {
    struct Case {
        Vec2 point, window, drawable, want;
    };
    // Each axis has its own factor: in the third case x is 100 * 1500 / 1000 = 150 and y is 100 *
    // 1000 / 500 = 200. A window of size zero has no usable factor, so the point comes back as it
    // was.
    const Case cases[] = {
        {{600, 400}, {1200, 800}, {1200, 800}, {600, 400}},
        {{600, 400}, {1200, 800}, {2400, 1600}, {1200, 800}},
        {{100, 100}, {1000, 500}, {1500, 1000}, {150, 200}},  // unequal axes
        {{5, 7}, {0, 0}, {100, 100}, {5, 7}},                 // a window not yet sized
    };
    for (const Case& c : cases) {
        const Vec2 got = windowToDrawable(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
    }
}

TEST_F(EventInputTest, BackKeyIsHeldWhileDownAndATapIsSeenForOneFrame) {
    frame({key(true, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(input.backKeyDown());
    // A repeated key-down must neither end the hold nor count as a new press.
    frame({key(true, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1)});  // auto-repeat
    EXPECT_TRUE(input.backKeyDown());
    frame({key(false, SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(input.backKeyDown());

    // Down and up between two frames: the next frame still sees it, once.
    frame({key(true, SDL_SCANCODE_AC_BACK), key(false, SDL_SCANCODE_AC_BACK)});
    EXPECT_TRUE(input.backKeyDown());
    // An empty batch still advances the frame, which is what ends the tap.
    frame({});
    EXPECT_FALSE(input.backKeyDown());

    // Focus lost while held: the key-up goes elsewhere, so let go now.
    frame({key(true, SDL_SCANCODE_ESCAPE)});
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(input.backKeyDown());
}

TEST_F(EventInputTest, MinimisingLetsGoOfThePointer) {
    frame({mouseButton(true, 100, 50)});
    frame({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    // The release is reported at the last known position, since the window event carries no
    // pointer coordinates.
    expectPointer(input, {false, false, true, 100, 50});
    frame({mouseButton(false, 100, 50)});  // the late release is not a second one
    expectPointer(input, {false, false, false, 100, 50});
}

TEST_F(EventInputTest, WindowCommands) {
    using C = WindowCommand;
    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<C> want;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Commands come from the first key-down alone, so holding F1 does not flip the overlay back
    // and forth. Either Alt key works with either Enter key, and Enter without Alt stays free for
    // other uses.
    const Case cases[] = {
        {"F1", key(true, SDL_SCANCODE_F1), {C::ToggleDebugOverlay}},
        {"F1 released", key(false, SDL_SCANCODE_F1), {}},
        {"F1 auto-repeat", key(true, SDL_SCANCODE_F1, KMOD_NONE, 1), {}},
        {"F11", key(true, SDL_SCANCODE_F11), {C::ToggleFullscreen}},
        {"Alt+Enter", key(true, SDL_SCANCODE_RETURN, KMOD_LALT), {C::ToggleFullscreen}},
        {"Alt+keypad Enter", key(true, SDL_SCANCODE_KP_ENTER, KMOD_RALT), {C::ToggleFullscreen}},
        {"Enter alone", key(true, SDL_SCANCODE_RETURN), {}},
        {"window closed", quit, {C::Quit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame({c.event}), c.want);
    }
}

TEST_F(EventInputTest, WhileAScriptDrivesThePlayersPointerAndBackKeyAreIgnored) {
    events.setGameInputEnabled(false);
    // Written straight to the Input, bypassing the mapper that has just been told to ignore the
    // player.
    input.pointerDown({5, 5});  // the script's press
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The batch mixes events that could disturb the script, a mouse release, a finger, the back
    // key and minimising, with two that must still work, F1 and closing the window.
    const auto commands = frame({mouseButton(false, 100, 50), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                                 key(true, SDL_SCANCODE_ESCAPE), key(true, SDL_SCANCODE_F1),
                                 windowEvent(SDL_WINDOWEVENT_MINIMIZED), quit});
    // The script's press is still held at (5, 5). wentDown is false because frame() closed the
    // frame in which the press was made.
    expectPointer(input, {false, true, false, 5, 5});
    EXPECT_FALSE(input.backKeyDown());
    // Commands come back in the order of their events, with nothing for the ignored ones between
    // them.
    EXPECT_EQ(commands,
              (std::vector<WindowCommand>{WindowCommand::ToggleDebugOverlay, WindowCommand::Quit}));
}

}  // namespace
}  // namespace cc
