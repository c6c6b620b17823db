#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/runner/ChildHand.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/testing/DragProbe.hpp"
#include "tests/support/RunGame.hpp"

namespace {

// The numbers of seed 1 as an independent reading of the engine's
// definition and of Box-Muller gives them (the engine's first two draws are
// 1791095845 and 4282876139): a library's own normal distribution, which
// differs between standard libraries, would not.
TEST(ChildHand, ASeedGivesTheSameMissesOnEveryPlatformAndAnotherSeedOthers) {
    cc::ChildHand hand(cc::kMillimetresPerWorldUnit, 1);  // a sigma of one world unit
    const cc::Vec2 expected[] = {
        {1.322379f, -0.023393f}, {0.738361f, -0.333062f}, {2.952916f, 3.071194f}};
    for (const cc::Vec2 e : expected) {
        const cc::Vec2 miss = hand.miss();
        EXPECT_NEAR(miss.x, e.x, 1e-5f);
        EXPECT_NEAR(miss.y, e.y, 1e-5f);
    }
    cc::ChildHand again(6, 7), same(6, 7), other(6, 8);
    int differing = 0;
    for (int i = 0; i < 100; ++i) {
        const cc::Vec2 a = again.miss(), b = same.miss(), c = other.miss();
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        if (a.x != c.x || a.y != c.y) ++differing;
    }
    EXPECT_EQ(differing, 100);
}

// Millimetres become world units once, and x and y are two independent
// Gaussians of that sigma.
TEST(ChildHand, MissesSpreadBySigmaInMillimetresOverTheReferencePhone) {
    const double sigmaMm = 8;
    cc::ChildHand hand(sigmaMm, 3);
    const int n = 40000;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const cc::Vec2 m = hand.miss();
        sx += m.x, sy += m.y, sxx += m.x * m.x, syy += m.y * m.y, sxy += m.x * m.y;
    }
    const double sigma = sigmaMm / 6.5;
    EXPECT_NEAR(sx / n, 0, 0.02 * sigma);
    EXPECT_NEAR(sy / n, 0, 0.02 * sigma);
    EXPECT_NEAR(std::sqrt(sxx / n), sigma, 0.02 * sigma);
    EXPECT_NEAR(std::sqrt(syy / n), sigma, 0.02 * sigma);
    EXPECT_NEAR(sxy / n / (sigma * sigma), 0, 0.02);
}

// A draggable cookie (the runner's probe: it follows the pointer and logs
// where it was let go) and a plate, as the runner's test scene has them.
struct DragTable {
    cc::Engine engine{[](cc::TypeRegistry& types) { types.add<cc::DragProbe>(); }};
    cc::GameObject& cookie;
    cc::DragProbe& probe;

    explicit DragTable(float snapDistance = 0.5f)
        : cookie(engine.graph().create("Cookie")), probe(addProbe(cookie)) {
        engine.log().setEcho(false);
        engine.graph().create("Main Camera").add<cc::Camera>();
        cc::GameObject& plate = engine.graph().create("Plate");
        plate.setPosition({3, -1, 0});
        cookie.setPosition({-4, 2, 0});
        probe.target = plate;
        probe.snapDistance = snapDistance;
    }

    static cc::DragProbe& addProbe(cc::GameObject& o) {
        o.add<cc::SpriteRenderer>().drawSize = {1, 1};
        o.get<cc::SpriteRenderer>()->sortingOrder = 2;
        return o.add<cc::DragProbe>();
    }

    // Something drawn over the cookie that takes a press on it: a child of
    // its own or another object, with a pointer handler or without.
    void cover(bool childOfCookie, bool handlesPointer) {
        cc::GameObject& lid = engine.graph().create(childOfCookie ? "Icing" : "Lid");
        if (childOfCookie) lid.setParent(&cookie);
        lid.setPosition(cookie.position());
        auto& sprite = lid.add<cc::SpriteRenderer>();
        sprite.drawSize = {1.2f, 1.2f};
        sprite.sortingOrder = 5;
        if (handlesPointer)
            lid.add<cc::DragProbe>();
        else
            lid.add<cc::BoxCollider2D>().size = {1.2f, 1.2f};
    }

    cc::ScriptPlayer play(const std::string& script, std::optional<double> aimMm) {
        cc::ScriptPlayer player(engine, cc::parseScript(script, "S"), "S");
        if (aimMm) player.setChildAim(*aimMm, 1);
        while (player.beforeFrame()) {
            engine.step();
            player.afterFrame();
        }
        return player;
    }

    [[nodiscard]] float offBy(cc::Vec2 point) const {
        return (cookie.position().xy() - point).length();
    }
    [[nodiscard]] std::size_t picks() { return engine.log().count("picked Cookie"); }
};

// A drag that an until follows is let go off its point by the hand's miss,
// the press staying on the cookie; any other drag, and every drag without a
// child's aim, is exact.
TEST(ChildAim, OnlyADragThatAnUntilFollowsIsLetGoOffItsPoint) {
    struct Case {
        const char* script;
        std::optional<double> aimMm;
        cc::Vec2 end;  // the last drag's point
        bool exact;
        std::size_t aimedDrops;
    };
    const Case cases[] = {
        {"drag @Cookie 0,0\nwait 0.1\n", 20, {0, 0}, true, 0},
        {"drag @Cookie 0,0\n# comments do not part them\n\nuntil \"Cookie dropped away\" 1\n",
         20,
         {0, 0},
         false,
         1},
        {"drag @Cookie 0,0\nuntil \"Cookie dropped away\" 1\n", std::nullopt, {0, 0}, true, 0},
        {"drag @Cookie 0,0\nwait 0.1\ndrag @Cookie 1,1\nexpect \"Cookie dropped away\"\n",
         20,
         {1, 1},
         true,
         0},
    };
    for (const Case& c : cases) {
        DragTable table;
        const cc::ScriptPlayer player = table.play(c.script, c.aimMm);
        // Let go where the hand's first miss of the seed puts it, in world units.
        const cc::Vec2 expected = c.exact ? c.end : c.end + cc::ChildHand(*c.aimMm, 1).miss();
        EXPECT_TRUE(player.finished()) << c.script << player.failure();
        EXPECT_GE(table.picks(), 1u) << c.script;
        EXPECT_LT(table.offBy(expected), 1e-3f) << c.script;
        EXPECT_EQ(player.aimedDrops().size(), c.aimedDrops) << c.script;
    }
}

// While the until runs out the drag is tried again, pressed where the cookie
// now lies, four noisy tries in all; then once exactly; then the run fails
// as a strict run does.
TEST(ChildAim, AMissedDropIsTriedAgainFourTimesThenOnceExactly) {
    struct Case {
        float snapDistance;
        const char* until;
        int tries;
        std::size_t picks;
        const char* failure;
        const char* said;
    };
    const Case cases[] = {
        {50, "Cookie dropped on Plate", 1, 1, "", "child: S:1 drag @Cookie @Plate: taken on try 1"},
        {1e-3f, "Cookie dropped on Plate", cc::AimedDrop::kExactOnly, 5, "",
         "child: S:1 drag @Cookie @Plate: taken only by the exact drag after 4 tries"},
        {50, "never", 0, 5, "S:2: until \"never\": not logged within 0.500 s",
         "child: S:1 drag @Cookie @Plate: not taken"},
    };
    for (const Case& c : cases) {
        DragTable table(c.snapDistance);
        const cc::ScriptPlayer player =
            table.play(std::string("drag @Cookie @Plate\nuntil \"") + c.until + "\" 0.5\n", 30);
        EXPECT_EQ(player.failure(), c.failure);
        EXPECT_EQ(table.picks(), c.picks) << c.until << c.snapDistance;
        ASSERT_EQ(player.aimedDrops().size(), 1u);
        const cc::AimedDrop& drop = player.aimedDrops()[0];
        EXPECT_EQ(drop.line, 1);
        EXPECT_EQ(drop.tries, c.tries);
        EXPECT_EQ(player.describe(drop), c.said);
    }
}

// An item that lies under another object's collider cannot be picked up
// again: a try whose press that object takes fails the run at the drag.
TEST(ChildAim, APressThatAnotherObjectTakesFailsTheRun) {
    struct Case {
        bool childOfCookie, handlesPointer;
        std::optional<double> aimMm;
        const char* until;
        const char* failure;
    };
    const Case cases[] = {
        {false, true, 4, "picked Lid", "S:1: the press on Cookie went to Lid"},
        {false, false, 4, "picked Cookie", "S:1: the press on Cookie went to nothing in the world"},
        {true, true, 4, "picked Icing", ""},  // the cookie's own part is the cookie
        // Exact as before: the drop is simply not taken.
        {false, true, std::nullopt, "Cookie dropped on Plate",
         "S:2: until \"Cookie dropped on Plate\": not logged within 0.500 s"},
    };
    for (const Case& c : cases) {
        DragTable table(50);
        table.cover(c.childOfCookie, c.handlesPointer);
        const cc::ScriptPlayer player = table.play(
            std::string("drag @Cookie @Plate\nuntil \"") + c.until + "\" 0.5\n", c.aimMm);
        EXPECT_EQ(player.failure(), c.failure) << c.childOfCookie << c.handlesPointer;
    }
}

TEST(ChildAim, TheOptionsAndTheLinesOfARun) {
    const cc::Options o =
        cc::parseOptions({"--script", "s.txt", "--child-aim", "6.5", "--seed", "4294967295"});
    EXPECT_EQ(o.childAim, 6.5);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_FALSE(cc::parseOptions({"--script", "s.txt"}).seed);
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--script", "s", "--child-aim", "0"},
          {"--script", "s", "--child-aim", "30.5"},
          {"--script", "s", "--child-aim", "-2"},
          {"--script", "s", "--child-aim", "six"},
          {"--script", "s", "--child-aim"},
          {"--child-aim", "6"},
          {"--seed", "-1"},
          {"--seed", "4294967296"},
          {"--seed", "1.5"},
          {"--seed", ""}})
        EXPECT_THROW((void)cc::parseOptions(bad), cc::OptionsError) << bad.back();

    const std::string run =
        "--headless --scene tests/runner/drag-scene.json --script tests/runner/child-drag.txt";
    const cc::test::RunResult strict = cc::test::runGame(run);
    EXPECT_EQ(strict.status, 0) << strict.err;
    EXPECT_EQ(strict.out.find("child:"), std::string::npos);
    const cc::test::RunResult child = cc::test::runGame(run + " --child-aim 3 --seed 2");
    EXPECT_EQ(child.status, 0) << child.err;
    EXPECT_NE(child.out.find("child: tests/runner/child-drag.txt:3 drag @Cookie @Plate: taken "),
              std::string::npos)
        << child.out;
}

}  // namespace
