/*
 * Checks how raw down and up calls become a pointer phase, and how a registered taker can claim a
 * press before the world's colliders see it. Input is fed between frames; engine.step() then makes
 * it one event, offers it to the taker and passes it on if it was not taken. The journal shared
 * with the probe shows what got through.
 */
#include <gtest/gtest.h>

#include "platform/app/PointerEvent.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "tests/platform/physics/PhysicsTestKit.hpp"

namespace cc {
namespace {

TEST(PointerEventPhase, FollowsTheInputsEdges) {
    struct Case {
        const char* name;
        bool down, up, downAgain;
        PointerPhase expected;
    };
    const Case cases[] = {
        {"idle", false, false, false, PointerPhase::Idle},
        {"went down", true, false, false, PointerPhase::Down},
        {"down and up in one frame", true, true, false, PointerPhase::Tapped},
        {"down, up and down again", true, true, true, PointerPhase::Down},
    };
    for (const Case& c : cases) {
        Input input;
        if (c.down) input.pointerDown({1, 2});
        if (c.up) input.pointerUp();
        if (c.downAgain) input.pointerDown({1, 2});
        EXPECT_EQ(PointerEvent(input).phase(), c.expected) << c.name;
    }
    Input held;
    held.pointerDown({0, 0});
    // Ending the frame drops the down edge but keeps the pointer down, so the phase moves from
    // Down to Held, and the later up reads as Released instead of Tapped.
    held.endFrame();
    EXPECT_EQ(PointerEvent(held).phase(), PointerPhase::Held);
    held.pointerUp();
    EXPECT_EQ(PointerEvent(held).phase(), PointerPhase::Released);
}

// A full-screen taker sees the press first; what it takes reaches neither
// the UI nor the world, and the frame's event says it was taken.
TEST(PointerPath, ATakerKeepsThePressFromTheWorld) {
    Engine engine{test::registerProbes};
    engine.log().setEcho(false);
    engine.graph().create("Main Camera").add<Camera>();
    test::Journal journal;
    GameObject& item = engine.graph().create("Item");
    item.add<BoxCollider2D>().size = {2, 2};
    item.add<test::PointerProbe>().journal = &journal;

    bool taking = true;
    int offered = 0;
    const int id = engine.pointer().takers().add([&](const PointerEvent& e) {
        ++offered;
        EXPECT_TRUE(e.world.has_value());
        return taking;
    });
    const Vec2 onItem = engine.render().worldToScreen({0, 0, 0});
    engine.input().pointerDown(onItem);
    engine.step();
    EXPECT_TRUE(engine.pointer().event().taken);
    engine.input().pointerUp();
    engine.step();
    EXPECT_TRUE(journal.empty());
    // One offer came in the frame of the press and one in the frame of the release.
    EXPECT_EQ(offered, 2);

    // The same taker now declines, which shows that the silence above came from its answer and not
    // from a missed collider.
    taking = false;
    engine.input().pointerDown(onItem);
    engine.step();
    EXPECT_FALSE(engine.pointer().event().taken);
    EXPECT_EQ(journal, test::Journal{"Item:down"});
    engine.pointer().takers().remove(id);
}

}  // namespace
}  // namespace cc
