#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/PointerEvent.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/PointerPath.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/runner/Monkey.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/testing/DragProbe.hpp"
#include "tests/support/RunGame.hpp"

namespace {

// A cookie to carry to a plate (the runner's probe logs where it was let
// go), listed as the game lists its live drags; a lid may lie over it.
struct CookieTable {
    cc::Engine engine{[](cc::TypeRegistry& types) { types.add<cc::DragProbe>(); }};
    cc::GameObject& cookie = engine.graph().create("Cookie");
    cc::GameObject& plate = engine.graph().create("Plate");

    CookieTable() {
        engine.log().setEcho(false);
        engine.graph().create("Main Camera").add<cc::Camera>();
        plate.setPosition({3, -1, 0});
        cookie.setPosition({-4, 2, 0});
        auto& sprite = cookie.add<cc::SpriteRenderer>();
        sprite.drawSize = {1, 1};
        sprite.sortingOrder = 2;
        cookie.add<cc::DragProbe>().target = plate;
    }

    // A lid over the cookie, with a collider and no pointer handler: it opens
    // (goes away) when tapped, as a stage's door does.
    void coverWithLid() {
        cc::GameObject& lid = engine.graph().create("Lid");
        lid.setPosition(cookie.position());
        auto& sprite = lid.add<cc::SpriteRenderer>();
        sprite.drawSize = {1.4f, 1.4f};
        sprite.sortingOrder = 5;
        lid.add<cc::BoxCollider2D>().size = {1.4f, 1.4f};
    }

    cc::LiveDrags liveDrags() {
        return [this](cc::Engine&) {
            const cc::Vec3 grip = cookie.component<cc::Collider>().bounds()->center();
            return std::vector<cc::LiveDrag>{{&cookie, grip, plate.position(), {}}};
        };
    }

    // Plays the gestures; stops early once `until` is logged.
    void play(std::uint32_t seed, int gestures, const std::string& until = "") {
        std::unique_ptr<cc::ScriptPlayer> player =
            cc::makeMonkeyPlayer(engine, {seed, gestures}, liveDrags(), 60);
        while (player->beforeFrame()) {
            engine.step();
            player->afterFrame();
            if (!until.empty() && engine.log().count(until) > 0) return;
            if (cc::GameObject* lid = engine.graph().find("Lid"); lid && tappedLid(*lid))
                lid->destroy();
        }
        EXPECT_TRUE(player->finished()) << player->failure();
    }

    // The lid goes at the press that lands on it.
    bool tappedLid(const cc::GameObject& lid) {
        const cc::PointerEvent& pointer = engine.pointer().event();
        return pointer.wentDown() &&
               lid.component<cc::Collider>().bounds()->containsXY(pointer.worldPoint().xy());
    }
};

// Aimed drags take a live item to its place, a little off: within a few
// gestures the cookie is let go on the plate, and the run ends after its
// gestures, each one logged.
TEST(Monkey, TakesALiveDragToItsPlaceAndPlaysItsGesturesOnly) {
    CookieTable table;
    table.play(5, 40);
    EXPECT_GE(table.engine.log().count("Cookie dropped on Plate"), 1u);
    std::size_t gestures = 0;
    for (const auto& line : table.engine.log().lines())
        if (line.text.rfind("monkey: ", 0) == 0 && line.text != "monkey: scene Untitled")
            ++gestures;
    EXPECT_EQ(gestures, 40u);
}

// A door or lid over something to carry is tapped first: the cookie under
// the lid is reached once the lid is gone.
TEST(Monkey, TapsWhatCoversALiveDrag) {
    CookieTable table;
    table.coverWithLid();
    table.play(5, 60, "Cookie dropped on Plate");
    EXPECT_EQ(table.engine.graph().find("Lid"), nullptr);
    EXPECT_GE(table.engine.log().count("Cookie dropped on Plate"), 1u);
}

// The whole game's run of a seed is the same every time, and another seed's
// another; the stage's drags are aimed at, so its six items are placed.
TEST(Monkey, ASeedPlaysTheSameRunOfAStageEveryTime) {
    const std::string args = "--headless --mute --fresh --seed 1 --scene Cutting --monkey ";
    const cc::test::RunResult first = cc::test::runGame(args + "4 300");
    const cc::test::RunResult again = cc::test::runGame(args + "4 300");
    const cc::test::RunResult other = cc::test::runGame(args + "5 300");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
    EXPECT_NE(first.out.find("\nOn Table6\n"), std::string::npos);
    EXPECT_NE(first.out.find("monkey: scene Cutting\n"), std::string::npos);
}

}  // namespace
