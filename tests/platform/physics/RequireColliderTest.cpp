/*
 * Adding a component that requires a collider must put exactly one BoxCollider2D on its object,
 * and these tests check where its size comes from. Each test builds its own engine with the probe
 * types registered, so sprites and objects do not carry over. The requirement is met inside add(),
 * so any renderer to fit to must already be set up. A live collider already present satisfies it,
 * even when disabled; a removed one does not.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/platform/physics/PhysicsTestKit.hpp"

namespace cc {
namespace {

int collidersOn(const GameObject& o) {
    int n = 0;
    // Removed components stay in the list until the frame ends, so they are skipped.
    for (const auto& c : o.components())
        if (dynamic_cast<const BoxCollider2D*>(c.get()) && !c->removed()) ++n;
    return n;
}

struct FitCase {
    const char* name;
    const char* sprite;  // nullptr: no renderer
    Vec2 drawSize;
    Vec2 expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class RequiredCollider : public ::testing::TestWithParam<FitCase> {};

TEST_P(RequiredCollider, IsAddedFittedToTheSprite) {
    const FitCase& c = GetParam();
    Engine engine{test::registerProbes};
    engine.render().sprites().setSize("tray", {2.5f, 0.75f});
    GameObject& o = engine.graph().create("Tray");
    if (c.sprite) {
        auto& renderer = o.add<SpriteRenderer>();
        renderer.sprite.name = c.sprite;
        renderer.drawSize = c.drawSize;
    }
    // No frame runs before the checks: the collider must be there and fitted when add() returns.
    o.add<test::NeedsCollider>();

    auto* collider = o.get<BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collidersOn(o), 1);
    EXPECT_TRUE(collider->isActiveAndEnabled());
    EXPECT_FALSE(collider->isTrigger);
    EXPECT_EQ(Vec3(collider->size), Vec3(c.expected));
    EXPECT_EQ(Vec3(collider->offset), Vec3(0, 0));
}

// A zero drawSize falls back to the sprite's 2.5 by 0.75, while {4, 1} overrides it. With no known
// size, the box is 1 by 1.
INSTANTIATE_TEST_SUITE_P(Physics, RequiredCollider,
                         ::testing::Values(FitCase{"sprite", "tray", {0, 0}, {2.5f, 0.75f}},
                                           FitCase{"drawSize", "tray", {4, 1}, {4, 1}},
                                           FitCase{"unknownSprite", "nothing", {0, 0}, {1, 1}},
                                           FitCase{"noRenderer", nullptr, {0, 0}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequiredColliderKept, ExistingColliderIsLeftAsItIs) {
    Engine engine{test::registerProbes};
    GameObject& o = engine.graph().create("Tray");
    auto& own = o.add<BoxCollider2D>();
    own.size = {5, 6};
    own.setEnabled(false);
    o.add<test::NeedsCollider>();
    EXPECT_EQ(collidersOn(o), 1);
    EXPECT_EQ(o.get<BoxCollider2D>(), &own);
    EXPECT_EQ(Vec3(own.size), Vec3(5, 6));
    EXPECT_FALSE(own.enabled());
}

// The old collider is still on the object until the end of the frame, but
// it is on its way out and must not stand in for the new one.
TEST(RequiredColliderKept, AddedAgainAfterTheOldOneWasRemoved) {
    Engine engine{test::registerProbes};
    engine.render().sprites().setSize("tray", {3, 2});
    GameObject& o = engine.graph().create("Tray");
    o.add<SpriteRenderer>().sprite.name = "tray";
    o.add<test::NeedsCollider>();
    BoxCollider2D* old = o.get<BoxCollider2D>();
    ASSERT_NE(old, nullptr);
    old->destroy();
    o.add<test::NeedsCollider>();

    BoxCollider2D* fresh = o.get<BoxCollider2D>();
    ASSERT_NE(fresh, nullptr);
    // Compared before the step, while the old collider still exists.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(Vec3(fresh->size), Vec3(3, 2));
    engine.step();
    EXPECT_EQ(collidersOn(o), 1);
    // Half of 3 by 2 is 1.5 by 1, so this is the box's corner, which counts as inside.
    EXPECT_TRUE(fresh->contains({1.5f, 1, 0}));
}

}  // namespace
}  // namespace cc
