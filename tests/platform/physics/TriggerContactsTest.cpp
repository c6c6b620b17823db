/*
 * Trigger contacts are tested by placing boxes, stepping the engine and reading the journal into
 * which probes write lines such as "A:enter B". An enter is expected once on each side when a pair
 * starts to touch, and again only after the pair has been apart or one side switched off for a
 * frame. The fixture's make() builds the usual object, and the parameterised suites derive from it
 * to vary triggers, bodies and depth. Later tests cover handlers that throw or that switch off
 * another collider during the same frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "tests/platform/physics/PhysicsTestKit.hpp"

namespace cc {
namespace {

using test::Journal;

class TriggerContact : public ::testing::Test {
protected:
    // The collider keeps its default size, one unit wide, so two such boxes meet while their
    // centres are at most 1 apart on both axes.
    GameObject& make(const char* name, Vec3 at, bool trigger, bool body) {
        GameObject& o = engine.graph().create(name);
        o.setPosition(at);
        o.add<BoxCollider2D>().isTrigger = trigger;
        if (body) o.add<Rigidbody2D>();
        o.add<test::PointerProbe>().journal = &journal;
        return o;
    }
    // Matches whole lines and ignores order, so other contacts in the journal do not disturb the
    // count.
    [[nodiscard]] long enters(const std::string& line) const {
        return std::count(journal.begin(), journal.end(), line);
    }

    Engine engine{test::registerProbes};
    Journal journal;
};

struct PairCase {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody;
    bool meet;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPair : public TriggerContact, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPair, EntersOnceOnBothSides) {
    const PairCase& c = GetParam();
    make("A", {0, 0, 0}, c.aTrigger, c.aBody);
    make("B", {0.9f, 0, 0}, c.bTrigger, c.bBody);
    // Centres 0.9 apart overlap by 0.1 throughout these frames, so a contact reported every frame
    // would add extra lines. Comparing the whole journal also fixes the order, A before B.
    engine.run(0.1);
    const Journal expected = c.meet ? Journal{"A:enter B", "B:enter A"} : Journal{};
    EXPECT_EQ(journal, expected);
}

// The flags read A trigger, A body, B trigger, B body. A pair meets if at least one side is a
// trigger and at least one has a body; both may be on the same object.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPair,
    ::testing::Values(PairCase{"triggerMeetsBody", true, false, false, true, true},
                      PairCase{"bodyOnTheTrigger", true, true, false, false, true},
                      PairCase{"twoTriggersOneBody", true, false, true, true, true},
                      PairCase{"noBody", true, false, false, false, false},
                      PairCase{"noTrigger", false, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContact, NewContactAfterSeparation) {
    make("Tray", {0, 0, 0}, true, false);
    GameObject& cookie = make("Cookie", {5, 0, 0}, false, true);
    engine.run(0.05);
    EXPECT_TRUE(journal.empty());

    cookie.setPosition({0.5f, 0.5f, 0});
    engine.run(0.1);
    EXPECT_EQ(enters("Tray:enter Cookie"), 1);
    EXPECT_EQ(enters("Cookie:enter Tray"), 1);

    cookie.setPosition({1.01f, 0, 0});  // just clear of the tray
    // This step lets the engine see the pair apart. Without it the move from {0.5, 0.5} to 1 would
    // be one unbroken contact and the count would stay at 1.
    engine.step();
    cookie.setPosition({1, 0, 0});  // touching counts
    engine.step();
    // A second frame at the same place must not count again.
    engine.step();
    EXPECT_EQ(enters("Tray:enter Cookie"), 2);
    EXPECT_EQ(enters("Cookie:enter Tray"), 2);
}

TEST_F(TriggerContact, SwitchedOffColliderEndsTheContact) {
    make("Tray", {0, 0, 0}, true, false);
    GameObject& cookie = make("Cookie", {0, 0, 0}, false, true);
    engine.step();
    cookie.get<BoxCollider2D>()->setEnabled(false);
    // The boxes never move here, so only the switching can end the contact. Frames run while the
    // collider is off, and switching it on again then gives a new enter; the object's active flag
    // below works the same way.
    engine.step();
    engine.step();
    EXPECT_EQ(enters("Tray:enter Cookie"), 1);
    cookie.get<BoxCollider2D>()->setEnabled(true);
    engine.step();
    EXPECT_EQ(enters("Tray:enter Cookie"), 2);
    cookie.setActive(false);
    engine.step();
    cookie.setActive(true);
    engine.step();
    EXPECT_EQ(enters("Tray:enter Cookie"), 3);
}

TEST_F(TriggerContact, OnlyEnabledComponentsHearOfIt) {
    make("Tray", {0, 0, 0}, true, false);
    GameObject& cookie = make("Cookie", {0, 0, 0}, false, true);
    auto& quiet = cookie.add<test::PointerProbe>();
    quiet.journal = &journal;
    quiet.label = "quiet";
    quiet.setEnabled(false);
    engine.step();
    // An enter heard by the disabled probe would add a third line.
    EXPECT_EQ(journal, (Journal{"Tray:enter Cookie", "Cookie:enter Tray"}));
}

struct DepthCase {
    const char* name;
    bool deep;  // the cookie has a 3D box (depth 2) instead of a flat one
    float cookieZ;
    bool meet;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerDepth : public TriggerContact, public ::testing::WithParamInterface<DepthCase> {};

// Flat colliders meet in the plane whatever their z; a 3D box must reach the
// flat one's z.
TEST_P(TriggerDepth, DecidesWhetherTheyMeet) {
    const DepthCase& c = GetParam();
    make("Tray", {0, 0, 0}, true, false);
    // Built by hand because make() would always add a flat collider. The cookie has no probe, so
    // only the tray's line is counted.
    GameObject& cookie = engine.graph().create("Cookie");
    cookie.setPosition({0, 0, c.cookieZ});
    cookie.add<Rigidbody2D>();
    if (c.deep)
        cookie.add<BoxCollider>().size = {1, 1, 2};
    else
        cookie.add<BoxCollider2D>();
    engine.step();
    EXPECT_EQ(enters("Tray:enter Cookie"), c.meet ? 1 : 0);
}

// Depth 2 reaches 1 either way: at z 1 the box spans 0 to 2 and touches the tray at 0, at z 1.5 it
// spans 0.5 to 2.5 and misses.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerDepth,
                         ::testing::Values(DepthCase{"flatFarBehind", false, 7, true},
                                           DepthCase{"deepReaches", true, 1, true},
                                           DepthCase{"deepFallsShort", true, 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hearing of its contact, the cookie knocks the candy's collider out.
class KnocksCandyOut : public Component {
public:
    void triggerEnter(GameObject&) override {
        find("Candy").component<BoxCollider2D>().setEnabled(false);
    }
};

TEST_F(TriggerContact, ThrowingEnterLogsAndOthersStillHear) {
    GameObject& tray = make("Tray", {0, 0, 0}, true, false);
    struct Thrower : Component {
        // Looking up a name that no object has throws, which is the failure this test needs.
        void triggerEnter(GameObject&) override { (void)find("Nowhere"); }
    };
    tray.add<Thrower>();
    make("Cookie", {0, 0, 0}, false, true);
    engine.step();
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(journal, (Journal{"Tray:enter Cookie", "Cookie:enter Tray"}));
    engine.step();
    EXPECT_EQ(engine.log().errorCount(), 1u) << "once per contact";
}

// A contact whose collider an earlier enter of the same frame switched off
// never began; once the collider is back, it begins then.
TEST_F(TriggerContact, ContactSwitchedOffEarlierInTheFrameBeginsLater) {
    make("Tray", {0, 0, 0}, true, false);
    make("Cookie", {0, 0, 0}, false, true).add<KnocksCandyOut>();
    GameObject& candy = make("Candy", {0.2f, 0, 0}, false, true);
    // The tray and cookie pair has to be handled before the tray and candy pair, so that the candy
    // is switched off while its own enter is still waiting. Cookie and candy overlap too, but
    // neither is a trigger.
    engine.step();
    EXPECT_EQ(enters("Tray:enter Cookie"), 1);
    EXPECT_EQ(enters("Tray:enter Candy"), 0);
    EXPECT_EQ(engine.physics().triggerContactCount(), 1u);

    candy.component<BoxCollider2D>().setEnabled(true);
    // The cookie's contact is still standing, so its handler does not run again and the candy
    // stays enabled.
    engine.step();
    EXPECT_EQ(enters("Tray:enter Candy"), 1);
    EXPECT_EQ(enters("Candy:enter Tray"), 1);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace
}  // namespace cc
