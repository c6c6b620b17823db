/*
 * Checks the world-space boxes that colliders report and the point tests built on them. Placed
 * boxes are compared with hand-worked numbers and with corners mapped by the transform itself;
 * further tests cover depth, colliders that are switched off, and the merging of several colliders
 * on one object. The last part sets collider fields from JSON through the type registry, as a
 * scene loader would. Each test builds its own engine, so no state carries over.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Physics.hpp"

namespace cc {
namespace {

constexpr float kTolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// A local transform with identity defaults, so a case lists just what it changes. The rotation is
// in degrees, as the quarter turn written as 90 shows.
struct Placement {
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
};

struct PlacedBoxCase {
    const char* name;
    Placement parent;
    Placement child;
    Vec2 offset;
    Vec2 size;
    Bounds expected;  // worked out by hand
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const PlacedBoxCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedBox : public ::testing::TestWithParam<PlacedBoxCase> {};

// A collider under a parent: the box must enclose the child's drawn corners,
// wherever the parent's rotation, scale and mirroring put them.
TEST_P(PlacedBox, EnclosesTheTransformedCorners) {
    const PlacedBoxCase& c = GetParam();
    Engine engine;
    GameObject& parent = engine.graph().create("Parent");
    parent.setLocalPosition(c.parent.position);
    parent.setLocalRotation(c.parent.rotation);
    parent.setLocalScale(c.parent.scale);
    GameObject& child = engine.graph().create("Child", &parent);
    child.setLocalPosition(c.child.position);
    child.setLocalRotation(c.child.rotation);
    child.setLocalScale(c.child.scale);
    auto& collider = child.add<BoxCollider2D>();
    collider.offset = c.offset;
    collider.size = c.size;

    // No engine step has run since the transforms and fields were set, so the bounds must be
    // worked out from the current values and not from those of the last frame.
    const std::optional<Bounds> b = collider.bounds();
    ASSERT_TRUE(b);
    expectNear(b->min, c.expected.min, "min");
    expectNear(b->max, c.expected.max, "max");

    // The same box from the transform's own map of the four corners.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    // The extremes start far outside any case, so the first corner replaces them. Taking the
    // minimum and maximum over all four corners also works after a turn or a mirror, when the
    // lower left corner may no longer be the smallest.
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const Vec3 w =
                child.transformPoint({c.offset.x + sx * c.size.x, c.offset.y + sy * c.size.y, 0});
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    expectNear(b->min, lo, "min from corners");
    expectNear(b->max, hi, "max from corners");
}

// Half the diagonal of a unit square, the square root of 2 divided by 2: how far its corners reach
// along each axis after a turn of 45 degrees.
const float kHalfDiagonal = 0.70710678f;

// Scale applies first, then rotation, then position, from the child outwards. In
// rotatedAndScaledParent the child's box spans x 0 to 2 and y -0.5 to 0.5; doubled it is 0 to 4
// and -1 to 1; a quarter turn makes that x -1 to 1 and y 0 to 4; adding (1, 1) gives x 0 to 2 and
// y 1 to 5. In mirroredParentFlipsOffset the span x 2 to 4 becomes -4 to -2, so the ends swap
// roles.
INSTANTIATE_TEST_SUITE_P(
    Physics, PlacedBox,
    ::testing::Values(
        PlacedBoxCase{"plain", {}, {{1, 2, 3}}, {0, 0}, {2, 4}, {{0, 0, 3}, {2, 4, 3}}},
        PlacedBoxCase{"offsetScaledByParent",
                      {{0, 0, 0}, 0, {2, 3, 1}},
                      {},
                      {1, 1},
                      {1, 1},
                      {{1, 1.5f, 0}, {3, 4.5f, 0}}},
        PlacedBoxCase{"parentTurnedQuarter",
                      {{10, 0, 1}, 90},
                      {{1, 0, 2}},
                      {0, 0},
                      {4, 2},
                      {{9, -1, 3}, {11, 3, 3}}},
        PlacedBoxCase{"childTurnedEighth",
                      {},
                      {{0, 0, 0}, 45},
                      {0, 0},
                      {1, 1},
                      {{-kHalfDiagonal, -kHalfDiagonal, 0}, {kHalfDiagonal, kHalfDiagonal, 0}}},
        PlacedBoxCase{"mirroredParentFlipsOffset",
                      {{0, 0, 0}, 0, {-1, 1, 1}},
                      {{2, 0, 0}},
                      {1, 0},
                      {2, 2},
                      {{-4, -1, 0}, {-2, 1, 0}}},
        PlacedBoxCase{"mirroredParentTurnsChildBack",
                      {{0, 0, 0}, 0, {-1, 1, 1}},
                      {{0, 0, 0}, 90},
                      {1, 0},
                      {2, 0},
                      // the child's +x turns to +y, then the mirror leaves it there
                      {{0, 0, 0}, {0, 2, 0}}},
        PlacedBoxCase{"negativeChildScale",
                      {},
                      {{0, 0, 0}, 0, {-2, 1, 1}},
                      {1, 0},
                      {1, 1},
                      {{-3, -0.5f, 0}, {-1, 0.5f, 0}}},
        PlacedBoxCase{"rotatedAndScaledParent",
                      {{1, 1, 0}, 90, {2, 2, 1}},
                      {{1, 0, 0}},
                      {0, 0},
                      {2, 1},
                      {{0, 1, 0}, {2, 5, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContainsCase {
    const char* name;
    bool threeD;
    Vec3 point;
    bool inside;
};

void PrintTo(const ContainsCase& c, std::ostream* os) {
    *os << c.name;
}

class DepthContains : public ::testing::TestWithParam<ContainsCase> {};

// Object at z = 1. The 2D box is 2 x 2 with no depth; the 3D box is 2 x 2 x 2.
TEST_P(DepthContains, TestsZLikeXAndY) {
    const ContainsCase& c = GetParam();
    Engine engine;
    GameObject& o = engine.graph().create("Box");
    o.setLocalPosition({0, 0, 1});
    // Both box types are tested through the base class, so one assertion serves the flat and the
    // deep cases.
    Collider* collider = nullptr;
    if (c.threeD) {
        auto& box = o.add<BoxCollider>();
        box.size = {2, 2, 2};
        collider = &box;
    } else {
        auto& box = o.add<BoxCollider2D>();
        box.size = {2, 2};
        collider = &box;
    }
    EXPECT_EQ(collider->contains(c.point), c.inside);
}

// Edges count as inside: the flat corner at (1, -1) is a hit, and so are both faces of the deep
// box, which reaches from z = 1 - 1 = 0 to 1 + 1 = 2. The flat box has no thickness, so even z =
// 0.999 misses it.
INSTANTIATE_TEST_SUITE_P(
    Physics, DepthContains,
    ::testing::Values(ContainsCase{"flatAtItsZ", false, {0.5f, 0.5f, 1}, true},
                      ContainsCase{"flatCornerIsInside", false, {1, -1, 1}, true},
                      ContainsCase{"flatAtZeroMissesItsZ", false, {0, 0, 0}, false},
                      ContainsCase{"flatJustInFront", false, {0, 0, 0.999f}, false},
                      ContainsCase{"flatOutsideX", false, {1.001f, 0, 1}, false},
                      ContainsCase{"boxFrontFace", true, {0, 0, 0}, true},
                      ContainsCase{"boxBackFace", true, {0, 0, 2}, true},
                      ContainsCase{"boxInside", true, {0.9f, -0.9f, 1.5f}, true},
                      ContainsCase{"boxBehind", true, {0, 0, 2.01f}, false},
                      ContainsCase{"boxInFront", true, {0, 0, -0.01f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The centre is scaled before the object's position is added: 1 * -2 + 5 = 3. The depth 1 becomes
// 2 whatever the sign of the scale, so the box spans z 2 to 4. A negative scale must not leave min
// above max.
TEST(ColliderBounds, BoxDepthFollowsCenterAndZScale) {
    Engine engine;
    GameObject& o = engine.graph().create("Box");
    o.setLocalPosition({0, 0, 5});
    o.setLocalScale({1, 1, -2});
    auto& box = o.add<BoxCollider>();
    box.center = {0, 0, 1};
    box.size = {1, 1, 1};
    const auto b = box.bounds();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->min.z, 2, kTolerance);
    EXPECT_NEAR(b->max.z, 4, kTolerance);
}

// One way to take a collider out of play. The function gets the parent, the object and the
// collider, and each case uses the one it needs.
struct SwitchedOffCase {
    const char* name;
    void (*switchOff)(GameObject& parent, GameObject& object, Collider& collider);
};

void PrintTo(const SwitchedOffCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchedOff : public ::testing::TestWithParam<SwitchedOffCase> {};

// Without bounds every test fails, even at the collider's very centre.
TEST_P(SwitchedOff, ColliderContainsNothing) {
    Engine engine;
    GameObject& parent = engine.graph().create("Parent");
    GameObject& o = engine.graph().create("Box", &parent);
    auto& collider = o.add<BoxCollider2D>();
    collider.size = {4, 4};
    // The point must be a hit beforehand, or the misses below would prove nothing about switching
    // off.
    ASSERT_TRUE(collider.contains({0, 0, 0}));

    // No step runs after this call, so the effect has to be immediate, for destruction too. The
    // collider reference is still queried after destroy() and must then report no bounds.
    GetParam().switchOff(parent, o, collider);
    EXPECT_FALSE(collider.bounds());
    EXPECT_FALSE(collider.contains({0, 0, 0}));
    EXPECT_FALSE(engine.physics().boundsOf(o));
    // The pointer's own lookup has to agree with the collider, or a press could land on something
    // that is switched off.
    EXPECT_EQ(engine.pointer().world().colliderAt({0, 0, 0}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchedOff,
    ::testing::Values(SwitchedOffCase{"disabled", [](GameObject&, GameObject&,
                                                     Collider& c) { c.setEnabled(false); }},
                      SwitchedOffCase{"objectInactive", [](GameObject&, GameObject& o,
                                                           Collider&) { o.setActive(false); }},
                      SwitchedOffCase{"parentInactive", [](GameObject& p, GameObject&,
                                                           Collider&) { p.setActive(false); }},
                      SwitchedOffCase{"removed",
                                      [](GameObject&, GameObject&, Collider& c) { c.destroy(); }},
                      SwitchedOffCase{"objectDestroyed",
                                      [](GameObject&, GameObject& o, Collider&) { o.destroy(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderBounds, ReenabledColliderContainsAgain) {
    Engine engine;
    GameObject& o = engine.graph().create("Box");
    auto& collider = o.add<BoxCollider2D>();
    // The two calls must cancel out within one frame; the collider may not stay out of play until
    // a later step.
    collider.setEnabled(false);
    collider.setEnabled(true);
    EXPECT_TRUE(collider.contains({0.5f, 0.5f, 0}));
}

TEST(ColliderBounds, BoundsOfMergesEveryLiveCollider) {
    Engine engine;
    GameObject& o = engine.graph().create("Shelf");
    o.setLocalPosition({1, 0, 2});
    o.add<BoxCollider2D>().offset = {-2, 0};
    auto& trigger = o.add<BoxCollider2D>();
    trigger.offset = {3, 1};
    trigger.isTrigger = true;
    auto& off = o.add<BoxCollider2D>();
    off.offset = {100, 100};
    off.setEnabled(false);

    // The first box is centred at x = 1 - 2 = -1 and the trigger at (1 + 3, 0 + 1) = (4, 1). With
    // the default size of 1 by 1 each adds half a unit, which gives x -1.5 to 4.5 and y -0.5 to
    // 1.5. Triggers count here, although the pointer ignores them; the disabled box at 100 does
    // not, or max would be far larger.
    const auto b = engine.physics().boundsOf(o);
    ASSERT_TRUE(b);
    expectNear(b->min, {-1.5f, -0.5f, 2}, "min");
    expectNear(b->max, {4.5f, 1.5f, 2}, "max");
    // An object without colliders has no bounds at all, which differs from an empty box at its
    // position.
    EXPECT_FALSE(engine.physics().boundsOf(engine.graph().create("Bare")));
}

// A minimal loader context: these fields bind no references.
class NoReferences : public FieldContext {
public:
    // Keeps a reference, so the engine must outlive the context; readField makes a new one for
    // each call.
    explicit NoReferences(Engine& engine) : m_engine(engine) {}
    Core& core() override { return m_engine.core(); }
    // Throws so that a field which did ask for an object would fail the test instead of staying
    // unbound without notice.
    void resolveObject(const nlohmann::json&, std::function<void(GameObject&)>) override {
        throw FieldError("no references here");
    }

private:
    Engine& m_engine;
};

// Looks the field up by its registered names and runs its reader, so a field missing from the
// registration fails here even though the C++ member exists. The fatal assertions leave just this
// helper, not the calling test, which carries on with its own checks.
void readField(Engine& engine, Component& c, const char* type, const char* field,
               const nlohmann::json& value) {
    const TypeInfo* info = engine.types().byName(type);
    ASSERT_NE(info, nullptr) << type;
    const FieldInfo* f = info->field(field);
    ASSERT_NE(f, nullptr) << type << "." << field;
    NoReferences context(engine);
    f->read(c, value, context);
}

TEST(ColliderFields, SceneFilesSetEveryField) {
    Engine engine;
    GameObject& o = engine.graph().create("Box");
    auto& flat = o.add<BoxCollider2D>();
    readField(engine, flat, "BoxCollider2D", "offset", {1, 2});
    readField(engine, flat, "BoxCollider2D", "size", {3, 4});
    readField(engine, flat, "BoxCollider2D", "isTrigger", true);
    // Offset and size have two components in the flat collider; widening them to Vec3 lets them be
    // compared with Vec3 values, with z at 0 on both sides.
    EXPECT_EQ(Vec3(flat.offset), Vec3(1, 2));
    EXPECT_EQ(Vec3(flat.size), Vec3(3, 4));
    EXPECT_TRUE(flat.isTrigger);

    auto& box = o.add<BoxCollider>();
    readField(engine, box, "BoxCollider", "center", {1, 2, 3});
    readField(engine, box, "BoxCollider", "size", {4, 5, 6});
    readField(engine, box, "BoxCollider", "isTrigger", true);
    EXPECT_EQ(box.center, Vec3(1, 2, 3));
    EXPECT_EQ(box.size, Vec3(4, 5, 6));
    EXPECT_TRUE(box.isTrigger);

    // Here the type merely has to be known to the registry by this name; none of its fields is
    // read.
    EXPECT_NE(engine.types().byName("Rigidbody2D"), nullptr);
    // The reader must reject the string before it writes, so the size set earlier survives, as the
    // next line checks.
    EXPECT_THROW(readField(engine, flat, "BoxCollider2D", "size", "big"), FieldError);
    EXPECT_EQ(Vec3(flat.size), Vec3(3, 4)) << "a bad value loses nothing";
}

}  // namespace
}  // namespace cc
