/*
 * Checks that UI and world objects share the pointer as intended when whole engine frames run. A
 * draggable object sits in the world and a button lies on the canvas, and the log tells whether
 * the press got through to the object. A last test checks that the screen point given for a UI
 * element is the middle of its rectangle.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/testing/DragProbe.hpp"
#include "tests/platform/render/UiTestSupport.hpp"

namespace {

using cc::test::UiScene;

// A full engine frame: the UI takes a press before a world collider under it.
TEST(UiOverWorld, ButtonAboveADraggableTakesThePress) {
    struct Case {
        bool interactable;
        bool buttonEnabled;
        bool worldGetsPress;
    };
    // A non-interactable or disabled button's image still blocks the world.
    const Case cases[] = {{true, true, false}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        UiScene ui;
        ui.engine.log().setEcho(false);
        auto& cookie = ui.engine.graph().create("Cookie");
        cookie.add<cc::DragProbe>();
        auto& button = ui.button("Play", {0, 0});
        button.interactable = c.interactable;
        button.setEnabled(c.buttonEnabled);
        ui.engine.input().pointerDown(UiScene::screenOf({0, 0}));
        ui.engine.step();
        ui.engine.input().pointerUp();
        ui.engine.step();
        EXPECT_EQ(ui.engine.log().contains("picked Cookie"), c.worldGetsPress)
            << c.interactable << c.buttonEnabled;
    }
}

TEST(UiOverWorld, PressBesideTheButtonReachesTheWorld) {
    UiScene ui;
    ui.engine.log().setEcho(false);
    auto& cookie = ui.engine.graph().create("Cookie");
    // Moved aside so that the button at the canvas centre does not cover it.
    cookie.setLocalPosition({5, 0, 0});
    cookie.add<cc::DragProbe>();
    // No collider is added by hand: the probe has to bring its own for the press below to hit.
    ASSERT_NE(cookie.get<cc::BoxCollider2D>(), nullptr);
    ui.button("Play", {0, 0});
    // The engine works out where the cookie appears, so the test holds no pixel numbers of its
    // own.
    ui.engine.input().pointerDown(ui.engine.render().screenPointOf(cookie));
    ui.engine.step();
    EXPECT_TRUE(ui.engine.log().contains("picked Cookie"));
}

}  // namespace

namespace {

TEST(UiOverWorld, ScreenPointOfAUiElementIsItsRectangleCentre) {
    UiScene ui;
    ui.button("Play", {120, -80});
    const cc::Vec2 p = ui.engine.render().screenPointOf(ui.engine.find("Play"));
    const cc::Vec2 expected = UiScene::screenOf({120, -80});
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
}

}  // namespace
