/*
 * Checks positions, rotations and scales through a chain of parents. The fixture builds Grand,
 * Parent and Child, and each parameterised test runs once for every entry of kParents, so the same
 * rules are tried with moved, turned, stretched and mirrored parents. Most of these tests go one
 * way and back, setting a world value or changing the parent and then reading the result. The
 * plain tests at the end use small numbers that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"

namespace {

using cc::Vec3;

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct ParentCase {
    const char* label;
    Vec3 position;
    float rotation;
    Vec3 scale;
};

// A single negative scale mirrors the child, while negative scales on both axes amount to a half
// turn; the two need different handling of the child's angle.
const ParentCase kParents[] = {
    {"plain", {0, 0, 0}, 0, {1, 1, 1}},
    {"moved", {3, -2, 1}, 0, {1, 1, 1}},
    {"rotated", {1, 2, 0}, 30, {1, 1, 1}},
    {"scaled", {-1, 0.5f, 0}, 0, {2, 0.5f, 1}},
    {"rotated and scaled", {2, 2, -1}, -75, {1.5f, 1.5f, 1}},
    {"mirrored in x", {1, 1, 0}, 20, {-1, 1, 1}},
    {"mirrored in y", {0, -3, 0}, 110, {1.2f, -0.8f, 1}},
    {"turned by mirroring both", {0, 0, 2}, 45, {-2, -2, 1}},
};

class TransformTest : public ::testing::TestWithParam<ParentCase> {
protected:
    cc::Engine engine;
    // Initialised in order of declaration: the engine must come first, and each object before its
    // child.
    cc::GameObject& grand = engine.graph().create("Grand");
    cc::GameObject& parent = engine.graph().create("Parent", &grand);
    cc::GameObject& child = engine.graph().create("Child", &parent);

    void SetUp() override {
        // Gives even the "plain" parent a moved and turned frame, so mixing up local and world
        // values shows in every case.
        grand.setLocalPosition({0.5f, -0.25f, 0});
        grand.setLocalRotation(10);
        const ParentCase& c = GetParam();
        parent.setLocalPosition(c.position);
        parent.setLocalRotation(c.rotation);
        parent.setLocalScale(c.scale);
        child.setLocalPosition({1, 2, 0.5f});
        child.setLocalRotation(15);
        child.setLocalScale({1, 1, 1});
    }
};

TEST_P(TransformTest, WorldPositionSetterInvertsGetter) {
    for (Vec3 target : {Vec3{4, -1, 0}, Vec3{-2.5f, 3, 2}, Vec3{0, 0, 0}}) {
        child.setPosition(target);
        expectNear(child.position(), target);
    }
}

TEST_P(TransformTest, WorldRotationSetterInvertsGetter) {
    for (float target : {0.0f, 37.0f, -120.0f, 179.0f}) {
        child.setRotation(target);
        // Compares the difference as an angle, since 179 and -181 are the same direction but 360
        // apart as numbers.
        EXPECT_NEAR(cc::normalizeAngle(child.rotation() - target), 0, 1e-3f);
    }
}

TEST_P(TransformTest, ReparentingKeepsWorldPlacement) {
    // Taken before the first move and used after both, so an error made on the way out cannot be
    // hidden by the way back.
    const Vec3 position = child.position();
    const float rotation = child.rotation();
    const Vec3 scale = child.lossyScale();
    child.setParent(nullptr, true);
    expectNear(child.position(), position);
    EXPECT_NEAR(cc::normalizeAngle(child.rotation() - rotation), 0, 1e-3f);
    expectNear(child.lossyScale(), scale);
    child.setParent(&parent, true);
    expectNear(child.position(), position);
    EXPECT_NEAR(cc::normalizeAngle(child.rotation() - rotation), 0, 1e-3f);
    expectNear(child.lossyScale(), scale);
    // With the old parent back and the world placement unchanged, the local position must be the
    // one from SetUp again.
    expectNear(child.localPosition(), {1, 2, 0.5f});
}

TEST_P(TransformTest, ReparentingWithoutKeepingKeepsLocalValues) {
    // Without keeping, the local numbers stay as they are and the child may move in the world.
    child.setParent(&grand, false);
    expectNear(child.localPosition(), {1, 2, 0.5f});
    EXPECT_FLOAT_EQ(child.localRotation(), 15);
}

TEST_P(TransformTest, PointMappingRoundTrips) {
    const Vec3 local{0.3f, -1.7f, 0.2f};
    expectNear(parent.inverseTransformPoint(parent.transformPoint(local)), local);
    // A child's world position is its local position mapped by its parent, so both routes must
    // agree.
    expectNear(parent.transformPoint(child.localPosition()), child.position());
}

INSTANTIATE_TEST_SUITE_P(Parents, TransformTest, ::testing::ValuesIn(kParents),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "rotated and scaled" becomes rotated_and_scaled. The
                             // labels must stay distinct after this, because duplicate names are
                             // rejected.
                             std::string name = info.param.label;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The parent flips x, so the child's x of 2 becomes -2 while y stays 1, and its turn of 30 degrees
// is seen as -30.
TEST(Transform, MirroredParentMirrorsChildRotationAndScale) {
    cc::Engine engine;
    auto& parent = engine.graph().create("P");
    auto& child = engine.graph().create("C", &parent);
    parent.setLocalScale({-1, 1, 1});
    child.setLocalRotation(30);
    child.setLocalPosition({2, 1, 0});
    EXPECT_NEAR(child.rotation(), -30, 1e-4f);
    expectNear(child.position(), {-2, 1, 0});
    EXPECT_TRUE(child.mirrored());
}

// Depth is added and not scaled: 2 + -1 gives 1 even though the parent's z scale is 0, while x is
// scaled from 1 to 2.
TEST(Transform, ZAddsDownTheChain) {
    cc::Engine engine;
    auto& parent = engine.graph().create("P");
    auto& child = engine.graph().create("C", &parent);
    parent.setLocalPosition({0, 0, 2});
    parent.setLocalScale({2, 2, 0});
    child.setLocalPosition({1, 0, -1});
    expectNear(child.position(), {2, 0, 1});
}

TEST(Hierarchy, ChildByIndexAndMissingChild) {
    cc::Engine engine;
    auto& parent = engine.graph().create("P");
    auto& a = engine.graph().create("A", &parent);
    auto& b = engine.graph().create("B", &parent);
    EXPECT_EQ(&parent.child(0), &a);
    EXPECT_EQ(&parent.child(1), &b);
    // Indices follow the order of creation, and one past the last throws instead of returning
    // null.
    EXPECT_THROW((void)parent.child(2), cc::MissingObject);
    // A is a child of P, so this would close a loop in the hierarchy.
    EXPECT_THROW(parent.setParent(&a), std::logic_error);
}

}  // namespace
