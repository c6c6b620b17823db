#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/PointingHand.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/AnimationLibrary.hpp"
#include "platform/render/anim/Animator.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// A place the fingertip must reach: the object's collider (what a touch hits)
// or, without one, its picture; with a radius instead, a drop point that has
// neither (`at` in the object's own units) and the distance within which the
// stage takes the drop.
struct Place {
    const char* object;
    float radius = 0;
    cc::Vec3 at{0, 0, 0};
};

// One hand state of a shipped scene and what it asks the child to do: no
// places, the state hides the hand; one, a touch on it; more, a drag from the
// first through the others, in order.
struct HintCase {
    const char* scene;
    const char* hand;
    const char* state;
    std::vector<Place> path;
    // Puts what an earlier step moved where it is when this hint shows.
    std::function<void(cc::Engine&)> before = {};
};

cc::GameObject* anyNamed(cc::Engine& engine, const std::string& name) {
    cc::GameObject* found = nullptr;
    engine.graph().forEachObject([&](cc::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

cc::GameObject& named(cc::Engine& engine, const std::string& name) {
    cc::GameObject* o = anyNamed(engine, name);
    if (!o) throw cc::MissingObject::named(name);
    return *o;
}

// Whether or not the object is active or its collider enabled yet: the hint
// shows where the object will be touched.
cc::Bounds boundsOf(cc::Engine& engine, const Place& place) {
    const cc::GameObject& o = named(engine, place.object);
    if (place.radius > 0)
        return cc::Bounds::fromCenter(o.transformPoint(place.at), {place.radius, place.radius, 0});
    if (const auto* box = o.get<cc::BoxCollider2D>())
        return cc::worldBoxOf(o, {box->offset.x, box->offset.y, 0},
                              {box->size.x / 2, box->size.y / 2, 0});
    if (const auto* picture = o.get<cc::SpriteRenderer>()) {
        const cc::Vec2 size = picture->size();
        return cc::worldBoxOf(o, {0, 0, 0}, {size.x / 2, size.y / 2, 0});
    }
    throw cc::MissingObject(std::string(place.object) + " has neither collider nor picture");
}

float distanceToSegment(cc::Vec2 p, cc::Vec2 a, cc::Vec2 b) {
    const cc::Vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const cc::Vec2 q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

std::string where(cc::Vec3 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// How far a drag's fingertip may stray from the straight way between its places.
constexpr float kPathSlack = 0.8f;
constexpr float kFrame = 1.0f / 60;

class HandHintTargets : public frameTest::GameEngine, public testing::Test {
protected:
    void load(const std::string& scene) {
        ASSERT_TRUE(
            engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + scene + ".json"));
        engine.step();
    }

    // The fingertip over one loop of the state's clip, a sample a frame.
    std::vector<cc::Vec3> fingertipThrough(cc::GameObject& hand, const std::string& state) {
        auto& animator = hand.component<cc::Animator>();
        const auto controller = engine.render().animations().controller(animator.controller);
        EXPECT_TRUE(controller.value) << controller.error;
        const cc::AnimatorState* s = controller.value ? controller.value->state(state) : nullptr;
        EXPECT_TRUE(s && s->clip) << animator.controller << " has no clip for " << state;
        const float length = s && s->clip ? s->clip->length : 0;
        animator.setEnabled(true);
        animator.play(state);
        std::vector<cc::Vec3> tips;
        for (float t = 0; t <= length + kFrame / 2; t += kFrame) {
            animator.advance(t == 0 ? 0 : kFrame);
            tips.push_back(game::fingertipOf(hand));
        }
        return tips;
    }

    void check(const HintCase& c) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.hand + " " + c.state);
        load(c.scene);
        if (c.before) c.before(engine);
        cc::GameObject& hand = named(engine, c.hand);
        const std::vector<cc::Vec3> tips = fingertipThrough(hand, c.state);
        ASSERT_FALSE(tips.empty());

        if (c.path.empty()) {
            EXPECT_FALSE(hand.component<cc::SpriteRenderer>().enabled()) << "the hand shows";
            return;
        }
        std::vector<cc::Bounds> places;
        for (const Place& p : c.path) places.push_back(boundsOf(engine, p));

        if (places.size() == 1) {
            for (const cc::Vec3& tip : tips)
                ASSERT_TRUE(places[0].containsXY(tip.xy()))
                    << "the fingertip at " << where(tip) << " is off " << c.path[0].object << " ("
                    << where(places[0].min) << " to " << where(places[0].max) << ")";
            return;
        }
        EXPECT_TRUE(places[0].containsXY(tips[0].xy()))
            << "the drag starts at " << where(tips[0]) << ", not on " << c.path[0].object;
        std::size_t reached = 1;
        for (const cc::Vec3& tip : tips) {
            if (reached < places.size() && places[reached].containsXY(tip.xy())) ++reached;
            float away = 1e9f;
            for (std::size_t i = 1; i < places.size(); ++i)
                away = std::min(away, distanceToSegment(tip.xy(), places[i - 1].center().xy(),
                                                        places[i].center().xy()));
            ASSERT_LE(away, kPathSlack) << "the fingertip at " << where(tip) << " leaves the way";
        }
        EXPECT_EQ(reached, places.size())
            << "the drag never reaches " << c.path[std::min(reached, places.size() - 1)].object;
    }
};

// Leaves the object as its animator's state leaves it at its end.
std::function<void(cc::Engine&)> afterState(const char* object, const char* state) {
    return [object, state](cc::Engine& engine) {
        cc::GameObject& o = named(engine, object);
        o.setActive(true);
        auto& animator = o.component<cc::Animator>();
        animator.setEnabled(true);
        animator.play(state);
        for (int i = 0; i < 600; ++i) animator.advance(kFrame);
    };
}

std::function<void(cc::Engine&)> movedTo(const char* object, const char* place) {
    return [object, place](cc::Engine& engine) {
        named(engine, object).setPosition(named(engine, place).position());
    };
}

const std::vector<HintCase>& cases() {
    static const std::vector<HintCase> all = {
        // The first kitchen: the cut, six things into the bowl, the whisk, the bowl aside.
        {"kitchen1", "FlourCutInd", "Point", {{"cut"}}},
        {"kitchen1", "IngInd1", "Point", {{"Flour Bag"}}},
        {"kitchen1", "IngInd2", "Point", {{"spoon"}}},
        {"kitchen1", "IngInd2", "Ind2Anim2", {{"BakingPowder Bowl"}, {"MainBowl"}}},
        {"kitchen1", "IngInd3", "Point", {{"Ginger Jar"}}},
        {"kitchen1", "IngInd4", "Point", {{"Cinnamon Jar"}}},
        {"kitchen1", "IngInd5", "Point", {{"Salt Shaker"}}},
        {"kitchen1", "IngInd6", "Point", {{"Sugar Bowl"}}},
        {"kitchen1", "BiterInd", "Point", {{"Bitter"}}},
        {"kitchen1", "MainBowlInd", "Point", {{"MainBowl"}, {"BowlSpot"}}},
        // The second: butter, sugar, both eggs, the cap, molasses, water, the beater.
        {"kitchen2", "IngInd10", "Point", {{"ButterPiece1"}}},
        {"kitchen2", "IngInd11", "Point", {{"BrownSugerBowl"}}},
        {"kitchen2", "IngInd12", "Point", {{"egg1"}}},
        {"kitchen2", "IngInd12", "Egg2", {{"egg2"}}},
        {"kitchen2", "MolasisCap Ind", "Point", {{"cap"}}},
        {"kitchen2", "IngInd13", "Point", {{"Molasses Bottle"}}},
        {"kitchen2", "IngInd14", "Point", {{"WaterJug"}}},
        {"kitchen2", "IngInd15", "Point", {{"machine-beater"}}},
        // The third: the first mixture, the spatula, the fridge, the bowl into it.
        {"kitchen3", "IngInd18", "Point", {{"MIxtureBowl 1"}}},
        {"kitchen3", "IngInd19", "Point", {{"Spatula"}}},
        {"kitchen3", "FridgeInd", "Point", {{"DoorBtn1"}}},
        {"kitchen3", "MainBowl2 Ind", "Point", {{"MainBowl2"}, {"FridgeSpot"}}},
        // Cutting and baking.
        {"cutting", "HandIndication", "HandAnim", {}},
        {"cutting", "HandIndication", "HandAnim1", {{"Dough"}, {"Board"}}},
        {"cutting", "HandIndication", "HandAnim2", {{"Knife"}, {"Board"}}},
        {"cutting", "HandIndication", "HandAnim3", {{"Cut2"}, {"DoughBowl"}}},
        // The bag pours from above the board's right end, where the drop takes it.
        {"cutting",
         "HandIndication",
         "HandAnim4",
         {{"Flour"}, {"FlourSpot", 0.4f, {-2.5f, -0.84f, 0}}}},
        {"cutting", "HandIndication", "HandAnim5", {{"rolling-pin"}, {"Board"}}},
        {"cutting", "HandIndication", "HandAnim6", {{"cutt-piece"}, {"tray"}}},
        {"cutting", "HandIndication", "HandAnim8", {{"tray"}, {"TrayShadow"}}},
        // The house.
        {"house", "HandIndication", "S3 Hand Anim", {}},
        {"house", "HandIndication", "S3 Hand Anim0", {}},
        {"house", "HandIndication", "S3 Hand Anim1", {{"Board"}, {"BoardShadow"}}},
        {"house", "HandIndication", "S3 Hand Anim2", {{"Icing Blade"}, {"ShadowObj1"}}},
        {"house",
         "HandIndication",
         "S3 Hand Anim3",
         {{"Icing Blade"}, {"BoardShadow"}},
         movedTo("Icing Blade", "ShadowObj1")},
        {"house", "HandIndication", "S3 Hand Anim4", {{"tray"}, {"TrayShadow"}}},
        {"house", "HandIndication", "S3 Hand Anim5", {{"IcerTube"}, {"ShadowIcerTube1", 0.6f}}},
        {"house", "HandIndication", "S3 Hand Anim6", {{"Candy1"}, {"CandyShadow1"}}},
        {"house", "HandIndication", "S3 Hand Anim7", {{"Candy2"}, {"CandyShadow2"}}},
        {"house",
         "HandIndication",
         "S3 Hand Anim8",
         {{"IcerTube"}, {"ShadowIcerTube2", 0.6f}},
         afterState("IcerTube", "IcerTubeAnim1")},
        {"house", "HandIndication", "S3 Hand Anim9", {{"Candy3"}, {"CandyShadow3"}}},
        // The decoration: one state serves both windows and every cone.
        {"decor", "HandIndication", "S4 Hand Anim", {}},
        {"decor", "HandIndication", "S4 Hand Anim0", {}},
        {"decor", "HandIndication", "S4 Hand Anim1", {{"IcerTube"}, {"ShadowIcerTube"}}},
        // From where both windows stand to the first window's place, then to the second's.
        {"decor",
         "HandIndication",
         "S4 Hand Anim2",
         {{"Window1"}, {"WindowShadow1"}, {"WindowShadow2"}}},
        {"decor",
         "HandIndication",
         "S4 Hand Anim2",
         {{"Window2"}, {"WindowShadow1"}, {"WindowShadow2"}}},
        {"decor", "HandIndication", "S4 Hand Anim3", {{"cone1"}, {"ConeShadow1"}}},
        {"decor", "HandIndication", "S4 Hand Anim4", {{"Lollipop"}, {"DecorShadow1"}}},
        {"decor", "HandIndication", "S4 Hand Anim5", {{"CandyCane"}, {"DecorShadow2"}}},
        {"decor", "HandIndication", "S4 Hand Anim6", {{"StarCookie"}, {"DecorShadow3"}}},
        {"decor", "HandIndication", "S4 Hand Anim7", {{"Gumdrop"}, {"DecorShadow4"}}},
    };
    return all;
}

TEST_F(HandHintTargets, EveryHandStatePutsTheFingertipOnWhatItAsksFor) {
    for (const HintCase& c : cases()) check(c);
}

// A state added to a hand without a row here would go unchecked.
TEST_F(HandHintTargets, EveryStateOfEveryHandHasARow) {
    std::set<std::string> rows;
    for (const HintCase& c : cases())
        rows.insert(std::string(c.scene) + ": " + c.hand + " " + c.state);
    for (const char* scene : {"kitchen1", "kitchen2", "kitchen3", "cutting", "house", "decor"}) {
        load(scene);
        engine.graph().forEachObject([&](cc::GameObject& o) {
            const auto* picture = o.get<cc::SpriteRenderer>();
            const auto* animator = o.get<cc::Animator>();
            if (!picture || !animator || picture->sprite.name != "hand") return;
            const auto controller = engine.render().animations().controller(animator->controller);
            ASSERT_TRUE(controller.value) << controller.error;
            for (const cc::AnimatorState& s : controller.value->states)
                EXPECT_TRUE(rows.count(std::string(scene) + ": " + o.name() + " " + s.name))
                    << scene << ": " << o.name() << " has no row for " << s.name;
        });
    }
}

}  // namespace
