/*
 * Checks where UI elements lie on the screen, which of them takes a press, and what a button does
 * when it is clicked. The rectangle tests compare canvas units with pixels on several screens. The
 * press tests send a press, a move and a release straight to the UI and watch whether it claims
 * them. The click tests share a fixture with a button and a receiver that records calls, and they
 * cover actions bound by name, cancelled presses, tints and failing actions. Near the end the same
 * click runs through full engine steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/ui/Text.hpp"
#include "platform/render/ui/UiLayout.hpp"
#include "tests/platform/render/UiTestSupport.hpp"

namespace {

using cc::test::UiScene;

// --- Rectangles -----------------------------------------------------------

struct RectCase {
    const char* name;
    cc::Vec2 screen;
    cc::Vec2 position;     // canvas units
    cc::Vec3 parentScale;  // of the element's parent below the canvas
    // Expected rectangle in canvas units: the origin is the canvas centre, y runs up, and x and y
    // give the lower left corner.
    cc::Rect canvas;
    // Expected rectangle in screen pixels: y runs down, and x and y give the upper left corner.
    cc::Rect pixels;
};

class UiRects : public ::testing::TestWithParam<RectCase> {};

// A 200 by 100 image at (300, 200) spans canvas x 200 to 400 and y 150 to 250. At 1500 by 1000
// pixels one unit is one pixel and the centre is (750, 500), so its left edge is at 750 + 200 =
// 950 and its top at 500 - 250 = 250. On 3000 by 2000 these numbers double. On 3000 by 1000 the
// scale stays at 1 and the bar adds 750 to x, which gives 1700.
TEST_P(UiRects, CanvasAndScreenRectangles) {
    const RectCase& c = GetParam();
    UiScene ui;
    ui.engine.app().setScreenSize(c.screen);
    auto& group = ui.engine.graph().create("Group", &ui.canvas);
    group.setLocalScale(c.parentScale);
    auto& image = ui.image("Icon", c.position, {200, 100}, &group);
    // The position is set in world space after the parent is scaled, so the scale changes the
    // image's size but not where its centre lies. With a scale of (2, 0.5) the 200 by 100 image
    // becomes 400 by 50 around the same point.
    image.object().setPosition(ui.canvas.transformPoint({c.position.x, c.position.y, 0}));

    const cc::Rect r = cc::canvasRect(image);
    const cc::Rect s = cc::screenRect(image);
    const float got[] = {r.x, r.y, r.width, r.height, s.x, s.y, s.width, s.height};
    const float want[] = {c.canvas.x, c.canvas.y, c.canvas.width, c.canvas.height,
                          c.pixels.x, c.pixels.y, c.pixels.width, c.pixels.height};
    // Values 0 to 3 belong to the canvas rectangle and 4 to 7 to the screen one.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << c.name << " value " << i;
}

INSTANTIATE_TEST_SUITE_P(Screens, UiRects,
                         ::testing::Values(RectCase{"centre",
                                                    {1500, 1000},
                                                    {0, 0},
                                                    {1, 1, 1},
                                                    {-100, -50, 200, 100},
                                                    {650, 450, 200, 100}},
                                           RectCase{"upRight",
                                                    {1500, 1000},
                                                    {300, 200},
                                                    {1, 1, 1},
                                                    {200, 150, 200, 100},
                                                    {950, 250, 200, 100}},
                                           RectCase{"scaledParent",
                                                    {1500, 1000},
                                                    {0, 0},
                                                    {2, 0.5f, 1},
                                                    {-200, -25, 400, 50},
                                                    {550, 475, 400, 50}},
                                           RectCase{"mirroredParent",
                                                    {1500, 1000},
                                                    {0, 0},
                                                    {-1, 1, 1},
                                                    {-100, -50, 200, 100},
                                                    {650, 450, 200, 100}},
                                           RectCase{"wideScreen",
                                                    {3000, 1000},
                                                    {300, 200},
                                                    {1, 1, 1},
                                                    {200, 150, 200, 100},
                                                    {1700, 250, 200, 100}},
                                           RectCase{"tallScreen",
                                                    {1500, 2000},
                                                    {-750, -500},
                                                    {1, 1, 1},
                                                    {-850, -550, 200, 100},
                                                    {-100, 1450, 200, 100}},
                                           RectCase{"doubleScreen",
                                                    {3000, 2000},
                                                    {300, 200},
                                                    {1, 1, 1},
                                                    {200, 150, 200, 100},
                                                    {1900, 500, 400, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiRects, FillAmountShowsTheLeftPart) {
    const cc::Rect r{10, 20, 200, 50};
    // An amount of 0.25 keeps 50 of the 200 units, measured from the left edge. Amounts beyond 0
    // to 1 are clamped, so 2 shows the full width and -1 leaves a width of 0.
    EXPECT_EQ(cc::filledPart(r, 0.25f), (cc::Rect{10, 20, 50, 50}));
    EXPECT_EQ(cc::filledPart(r, 2.0f), r);
    EXPECT_EQ(cc::filledPart(r, -1.0f), (cc::Rect{10, 20, 0, 50}));
}

// --- Who takes a press ----------------------------------------------------

struct PressCase {
    const char* name;
    // May be empty, in which case the scene is used as built.
    std::function<void(UiScene&, cc::Button&)> setup;
    cc::Vec2 at;  // canvas units
    // Whether the UI claims the press, which is apart from whether the button is pressed: an image
    // can take a press without the button reacting.
    bool uiTakes;
    bool buttonPressed;
};

class UiPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(UiPress, UiTakesThePressBeforeTheWorld) {
    const PressCase& c = GetParam();
    UiScene ui;
    auto& play = ui.button("Play", {0, 0});
    // Calling an empty std::function throws, so cases without a setup skip it.
    if (c.setup) c.setup(ui, play);
    EXPECT_EQ(ui.press(UiScene::screenOf(c.at)), c.uiTakes) << c.name;
    EXPECT_EQ(play.pressed(), c.buttonPressed) << c.name;
    EXPECT_EQ(ui.engine.render().ui().pressedButton() == &play, c.buttonPressed) << c.name;
    // The UI keeps a press it took until the release, and only that long.
    EXPECT_EQ(ui.moveTo(UiScene::screenOf({600, 400})), c.uiTakes) << c.name;
    EXPECT_EQ(ui.release(), c.uiTakes) << c.name;
    // After the release nothing is held, so one more pass must leave the pointer to the world.
    EXPECT_FALSE(ui.routeOnce()) << c.name;
    EXPECT_FALSE(play.pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiPress,
    ::testing::Values(
        PressCase{"interactable", nullptr, {90, 40}, true, true},
        PressCase{"outside", nullptr, {110, 0}, false, false},
        PressCase{"notInteractable_imageBlocks",
                  [](UiScene&, cc::Button& b) { b.interactable = false; },
                  {0, 0},
                  true,
                  false},
        PressCase{"buttonDisabled_imageBlocks",
                  [](UiScene&, cc::Button& b) { b.setEnabled(false); },
                  {0, 0},
                  true,
                  false},
        PressCase{"notInteractable_noRaycast",
                  [](UiScene&, cc::Button& b) {
                      b.interactable = false;
                      // With the button not interactable and its image no longer a target, nothing
                      // at this point is left to take the press.
                      b.object().get<cc::Image>()->raycastTarget = false;
                  },
                  {0, 0},
                  false,
                  false},
        PressCase{"imageDisabled",
                  [](UiScene&, cc::Button& b) { b.object().get<cc::Image>()->setEnabled(false); },
                  {0, 0},
                  false,
                  false},
        PressCase{"objectInactive",
                  [](UiScene&, cc::Button& b) { b.object().setActive(false); },
                  {0, 0},
                  false,
                  false},
        PressCase{"canvasDisabled",
                  [](UiScene& ui, cc::Button&) { ui.canvas.get<cc::Canvas>()->setEnabled(false); },
                  {0, 0},
                  false,
                  false},
        PressCase{"plainImageBlocks",
                  [](UiScene& ui, cc::Button&) {
                      // This image takes the press although no button belongs to it.
                      ui.image("Panel", {400, 300}, {100, 100});
                  },
                  {400, 300},
                  true,
                  false},
        PressCase{"coveredByPanel",
                  [](UiScene& ui, cc::Button&) {
                      // Panel is added to the canvas after Play and so lies on top; the press
                      // stops there and does not reach the button it covers.
                      ui.image("Panel", {0, 0}, {500, 500});
                  },
                  {0, 0},
                  true,
                  false},
        PressCase{"labelOnButtonLetsThrough",
                  [](UiScene& ui, cc::Button& b) {
                      auto& label = ui.engine.graph().create("Label", &b.object()).add<cc::Text>();
                      // The label covers far more than the button, yet a text that was not made a
                      // raycast target does not catch the press.
                      label.size = {400, 400};
                  },
                  {0, 0},
                  true,
                  true},
        PressCase{"raycastLabelBubblesToButton",
                  [](UiScene& ui, cc::Button& b) {
                      auto& label = ui.engine.graph().create("Label", &b.object()).add<cc::Text>();
                      label.raycastTarget = true;
                      // The label reaches 200 units from its centre, so (150, 150) hits it while
                      // missing the 200 by 100 button. The press then passes from the label up to
                      // its parent, the button.
                      label.size = {400, 400};
                  },
                  {150, 150},
                  true,
                  true},
        PressCase{"higherCanvasOnTop",
                  [](UiScene& ui, cc::Button&) {
                      auto& top = ui.engine.graph().create("Popup");
                      // The higher sorting order puts this canvas above the main one whatever
                      // their places in the hierarchy, so Shade takes the press meant for Play.
                      top.add<cc::Canvas>().sortingOrder = 5;
                      ui.image("Shade", {0, 0}, {1500, 1000}, &top);
                      ui.canvas.setSiblingIndex(1);  // later in the hierarchy, still below
                  },
                  {0, 0},
                  true,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Clicks and the actions bound by name ---------------------------------

class ButtonClicks : public ::testing::Test {
protected:
    // The receiver notes the operations called on it, so tests can compare what a click ran and in
    // which order.
    ButtonClicks()
        : oven(ui.engine.graph().create("Oven").add<cc::test::Receiver>()),
          play(ui.button("Play", {0, 0})) {}

    // Routes press, move and release one by one without stepping the engine. The points are in
    // canvas units, and the move comes before the release so that the pointer is let go at upAt.
    void click(cc::Vec2 downAt = {0, 0}, cc::Vec2 upAt = {0, 0}) {
        ui.press(UiScene::screenOf(downAt));
        ui.moveTo(UiScene::screenOf(upAt));
        ui.release();
    }

    // Declared first because the two references below are set up from objects in this scene.
    UiScene ui;
    cc::test::Receiver& oven;
    cc::Button& play;
};

TEST_F(ButtonClicks, ActionsReadFromSceneDataRunInOrderOnReleaseInside) {
    const auto* field = ui.engine.types().byName("Button")->field("onClick");
    ASSERT_NE(field, nullptr);
    // Gives the field reader just the engine's core. Object references are ignored, which is
    // enough here because the actions name their target in plain text.
    struct NoRefs : cc::FieldContext {
        cc::Engine* e;
        cc::Core& core() override { return e->core(); }
        void resolveObject(const nlohmann::json&, std::function<void(cc::GameObject&)>) override {}
    } ctx;
    // Set before the read, since core() goes through this pointer.
    ctx.e = &ui.engine;
    // Arguments are fitted to what the operation takes: count accepts the text "7" as 7, and named
    // accepts the number 12 as text. The last entry has no argument at all.
    field->read(play, nlohmann::json::parse(R"([
        {"target": "Oven", "component": "Receiver", "operation": "count", "argument": 3},
        {"target": "Oven", "component": "Receiver", "operation": "count", "argument": "7"},
        {"target": "Oven", "component": "Receiver", "operation": "named", "argument": "Kitchen"},
        {"target": "Oven", "component": "Receiver", "operation": "named", "argument": 12},
        {"target": "Oven", "component": "Receiver", "operation": "scale", "argument": 1.5},
        {"target": "Oven", "component": "Receiver", "operation": "ping"}
    ])"),
                ctx);

    click();
    // The calls must come in the order of the data, and an operation listed twice runs once for
    // each entry.
    EXPECT_EQ(oven.calls, (std::vector<std::string>{"count 3", "count 7", "named Kitchen",
                                                    "named 12", "scale 1.500000", "ping"}));
    EXPECT_EQ(ui.engine.log().errorCount(), 0u);
}

TEST_F(ButtonClicks, BadActionDataIsAFieldError) {
    const auto* field = ui.engine.types().byName("Button")->field("onClick");
    struct NoRefs : cc::FieldContext {
        cc::Engine* e;
        cc::Core& core() override { return e->core(); }
        void resolveObject(const nlohmann::json&, std::function<void(cc::GameObject&)>) override {}
    } ctx;
    ctx.e = &ui.engine;
    // The first has a key that is not known, the second an argument that is a list, and the third
    // is a single object where a list of actions is expected.
    for (const char* bad :
         {R"([{"target": "Oven", "operation": "ping", "colour": 1}])",
          R"([{"target": "Oven", "operation": "ping", "argument": [1]}])", R"({"target": "Oven"})"})
        EXPECT_THROW(field->read(play, nlohmann::json::parse(bad), ctx), cc::FieldError) << bad;
}

TEST_F(ButtonClicks, OnlyAPressAndReleaseBothOnTheButtonClick) {
    play.addAction("Oven", "Receiver", "ping");
    struct Gesture {
        cc::Vec2 down, up;
        bool clicks;
    };
    // The button spans -100 to 100 in x and -50 to 50 in y, so (-99, 49) and (99, -49) are just
    // inside opposite corners. The pointer may travel within the button between press and release.
    const Gesture gestures[] = {{{0, 0}, {0, 0}, true},
                                {{-99, 49}, {99, -49}, true},
                                {{0, 0}, {300, 0}, false},  // released outside: cancelled
                                {{300, 0}, {0, 0}, false},  // pressed outside, released on it
                                {{0, 0}, {0, 200}, false}};
    for (const Gesture& g : gestures) {
        // The gestures share one scene, so calls from the one before are dropped first.
        oven.calls.clear();
        click(g.down, g.up);
        EXPECT_EQ(oven.calls.size(), g.clicks ? 1u : 0u)
            << g.down.x << "," << g.down.y << " -> " << g.up.x << "," << g.up.y;
    }
}

TEST_F(ButtonClicks, MadeNonInteractableMidPressDoesNotClick) {
    play.addAction("Oven", "Receiver", "ping");
    ui.press(UiScene::screenOf({0, 0}));
    // Whether the button is interactable counts again on release: turning it off in between
    // cancels the click, and the press still has to be cleared.
    play.interactable = false;
    ui.release();
    EXPECT_TRUE(oven.calls.empty());
    EXPECT_FALSE(play.pressed());
}

TEST_F(ButtonClicks, PressTintShowsWhileHeldOverTheButton) {
    play.pressTint = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(play.tint(), (cc::Color{1, 1, 1, 1}));
    auto& image = *play.object().get<cc::Image>();
    image.color = {1, 0.5f, 1, 1};
    ui.press(UiScene::screenOf({0, 0}));
    EXPECT_EQ(play.tint(), play.pressTint);
    // Image colour and tint are multiplied per channel: green is 0.5 * 0.5 = 0.25, while red and
    // blue are 1 * 0.5 = 0.5.
    EXPECT_EQ(image.drawColor(), (cc::Color{0.5f, 0.25f, 0.5f, 1}));
    // Off the button the press is kept but no longer shown, so moving back brings the tint back
    // without a new press.
    ui.moveTo(UiScene::screenOf({500, 0}));
    EXPECT_TRUE(play.pressed());
    EXPECT_EQ(play.tint(), (cc::Color{1, 1, 1, 1}));
    ui.moveTo(UiScene::screenOf({10, 0}));
    EXPECT_EQ(play.tint(), play.pressTint);
    ui.release();
    EXPECT_FALSE(play.pressed());
    EXPECT_EQ(play.tint(), (cc::Color{1, 1, 1, 1}));
}

TEST_F(ButtonClicks, AFailingActionLogsOneErrorAndTheOthersStillRun) {
    struct Case {
        const char* name;
        cc::ButtonAction bad;
        // Text the logged error has to contain, so that it names what went wrong.
        const char* errorMentions;
    };
    // The cases fail at different stages of the call: finding the target, the type, the component
    // on that target and the operation, fitting the argument, and running the operation itself.
    // Play exists but has no Receiver, so noSuchComponent gets past the target and fails at the
    // component.
    const Case cases[] = {
        {"throws", {"Oven", "Receiver", "boom", {}}, "the oven is cold"},
        {"missingTarget", {"Fridge", "Receiver", "ping", {}}, "Fridge"},
        {"unknownType", {"Oven", "Toaster", "ping", {}}, "Toaster"},
        {"noSuchComponent", {"Play", "Receiver", "ping", {}}, "Receiver"},
        {"unknownOperation", {"Oven", "Receiver", "bake", {}}, "bake"},
        {"argumentDoesNotFit", {"Oven", "Receiver", "count", std::string("lots")}, "lots"},
    };
    for (const Case& c : cases) {
        // The failing action comes first, so the ping after it shows that the rest of the list
        // still runs.
        play.onClick = {c.bad, {"Oven", "Receiver", "ping", {}}};
        oven.calls.clear();
        // Errors add up in the log of the shared scene, so it is emptied to make the count of one
        // hold for this case alone.
        ui.engine.log().clear();
        click();
        EXPECT_EQ(ui.engine.log().errorCount(), 1u) << c.name;
        const auto lines = ui.engine.log().lines();
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_NE(lines.back().text.find(c.errorMentions), std::string::npos)
            << c.name << ": " << lines.back().text;
        EXPECT_EQ(oven.calls, std::vector<std::string>{"ping"}) << c.name;
    }
}

TEST_F(ButtonClicks, CodeListenersAndTheFullFrame) {
    int clicks = 0;
    play.addListener([&] { ++clicks; });
    // Input goes through the engine here rather than straight to the UI, so it takes effect only
    // when a step runs.
    ui.engine.input().pointerDown(UiScene::screenOf({0, 0}));
    ui.engine.step();
    EXPECT_TRUE(play.pressed());
    ui.engine.step();  // held: no click yet
    EXPECT_EQ(clicks, 0);
    ui.engine.input().pointerUp();
    ui.engine.step();
    EXPECT_EQ(clicks, 1);
    // With no new input the click must not be repeated.
    ui.engine.step();
    EXPECT_EQ(clicks, 1);
}

// Without a camera the canvas is fitted to the full 3000 by 2000 pixels. The icon is centred at
// (1500, 1000) and 200 pixels wide and high, so its upper left corner is at 1500 - 100 = 1400 and
// 1000 - 100 = 900.
TEST(UiWithoutCamera, UsesTheWholeScreen) {
    cc::Engine engine;
    auto& canvas = engine.graph().create("Canvas");
    canvas.add<cc::Canvas>();
    auto& o = engine.graph().create("Icon", &canvas);
    auto& image = o.add<cc::Image>();
    engine.app().setScreenSize({3000, 2000});
    EXPECT_EQ(cc::screenRect(image),
              (cc::Rect{1400, 900, 200, 200}));  // 100 units at 2 pixels each
}

}  // namespace
