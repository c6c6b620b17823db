/*
 * Loads complete scene files and compares the objects that come out with the values expected of
 * them. The fixture owns the engine and finds objects and their Probe components by name; a Probe
 * has fields of many kinds, so it shows what the loader read, filled in or bound. The tests go
 * from templates through references and plain values to the hooks that run when components are
 * attached.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "tests/platform/scene/SceneTestTypes.hpp"

namespace {

using sceneTest::fixture;
using sceneTest::Probe;

class SceneBuild : public testing::Test {
protected:
    SceneBuild() { engine.log().setEcho(false); }

    // The assertion needs a function that returns void, hence no result here. The message is
    // evaluated when the load has failed, and then the last log line holds the loader's error.
    void load(const std::string& file) {
        ASSERT_TRUE(engine.scenes().loadFileNow(fixture(file))) << engine.log().lines().back().text;
    }
    cc::GameObject& object(const std::string& name) { return engine.find(name); }
    Probe& probe(const std::string& name) { return object(name).component<Probe>(); }
    // Names come in child order, so comparing the lists checks the order of the children too.
    static std::vector<std::string> childNames(const cc::GameObject& o) {
        std::vector<std::string> names;
        for (const cc::GameObject* c : o.children()) names.push_back(c->name());
        return names;
    }

    cc::Engine engine{sceneTest::registerTypes};
};

TEST_F(SceneBuild, TemplateInstancesTakeTheirNumberAndRow) {
    load("templates.json");
    EXPECT_EQ(childNames(object("Items")), (std::vector<std::string>{"Obj1", "Obj2", "Obj3"}));

    struct Expected {
        const char* name;
        cc::Vec3 position;
        const char* pic;
    };
    const Expected rows[] = {
        {"Obj1", {-2, 1, 0}, "star"}, {"Obj2", {0, 1, 0}, "heart"}, {"Obj3", {2, 1, 5}, "moon"}};
    // Instance numbers start at 1 and the array at 0: n = 2 takes rows[1], expects Obj2 and a
    // first child named ShadowObj2.
    for (int n = 1; n <= 3; ++n) {
        const Expected& row = rows[n - 1];
        SCOPED_TRACE(row.name);
        cc::GameObject& item = object(row.name);
        EXPECT_EQ(item.localPosition(), row.position);
        EXPECT_EQ(childNames(item),
                  (std::vector<std::string>{"ShadowObj" + std::to_string(n), "tick"}));
        // The index relies on the order just compared: child 0 is the shadow, child 1 is "tick".
        EXPECT_FALSE(item.child(1).activeSelf());
        const Probe& p = item.component<Probe>();
        EXPECT_EQ(p.pic.name, row.pic);
        EXPECT_EQ(p.count, n) << "a whole-value placeholder keeps its number type";
        // One number is filled in while a literal "{n}" stays in the text, so Obj2 reads "item 2
        // of {n}".
        EXPECT_EQ(p.label, "item " + std::to_string(n) + " of {n}");
        // References inside the template reach this instance's own objects.
        EXPECT_EQ(p.target.get(), &item.child(0));
        // The reference back up must reach this instance too, not the first one made from the
        // template.
        EXPECT_EQ(item.child(0).component<Probe>().target.get(), &item);
    }
}

TEST_F(SceneBuild, TemplatesNestWithNamedParameters) {
    load("templates.json");
    EXPECT_EQ(childNames(object("Row1")), (std::vector<std::string>{"Cell1_1", "Cell1_2"}));
    // Cell2_1 is cell 1 of row 2: the outer row's number reaches the inner template beside the
    // inner one's own.
    EXPECT_EQ(childNames(object("Row2")), (std::vector<std::string>{"Cell2_1", "Cell2_2"}));
    std::vector<std::string> roots;
    for (const cc::GameObject* r : engine.graph().sceneRoots()) roots.push_back(r->name());
    // The rows are roots themselves, with no holder object around them.
    EXPECT_EQ(roots, (std::vector<std::string>{"Items", "Row1", "Row2", "Pair"}));
    // "each" alone numbers the rows; a row's value overrides "with".
    EXPECT_EQ(childNames(object("Pair")), (std::vector<std::string>{"P1", "same"}));
}

TEST_F(SceneBuild, ReferencesBindToTheObjectsOfTheScene) {
    load("refs.json");
    const Probe& hub = probe("Hub");
    cc::GameObject& door = object("Door");
    EXPECT_EQ(hub.target.get(), &door);
    // This reference is to a component, so it is compared with the door's Probe and not with the
    // door.
    EXPECT_EQ(hub.peer.get(), door.get<Probe>());
    // An assertion rather than an expectation, because the lines below index the list.
    ASSERT_EQ(hub.targets.size(), 3u);
    EXPECT_EQ(hub.targets[0].get(), &door);
    // "tick" names two objects: the id picks one.
    EXPECT_EQ(hub.targets[1].get(), &object("Left").child(0));
    // An object may refer to itself.
    EXPECT_EQ(hub.targets[2].get(), &object("Hub"));
    ASSERT_EQ(hub.rows.size(), 1u);
    EXPECT_EQ(hub.rows[0].label, "right");
    EXPECT_EQ(hub.rows[0].where.get(), &object("Right").child(0));
    EXPECT_FALSE(door.component<Probe>().target);
}

TEST_F(SceneBuild, ObjectAndFieldValuesAreRead) {
    load("refs.json");
    cc::GameObject& door = object("Door");
    EXPECT_EQ(door.localPosition(), (cc::Vec3{4, 5, 6}));
    EXPECT_FLOAT_EQ(door.localRotation(), 90);
    EXPECT_EQ(door.localScale(), (cc::Vec3{2, 3, 1})) << "two numbers of scale leave z at 1";
    EXPECT_EQ(door.tag(), "door");
    EXPECT_FALSE(door.component<Probe>().enabled());
    const Probe& hub = probe("Hub");
    EXPECT_EQ(hub.mode, sceneTest::Mode::Busy);
    // An alpha of 128 out of 255 is about 0.502.
    EXPECT_EQ(hub.tint, (cc::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(hub.at, (cc::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(hub.speed, 2.5f);
    EXPECT_TRUE(hub.flag);
}

TEST_F(SceneBuild, AttachHooksRunOnceEveryComponentOfTheObjectExists) {
    load("hooks.json");
    cc::GameObject& cookie = object("Cookie");
    ASSERT_EQ(cookie.components().size(), 3u);
    // The drag comes before the picture in the file, yet its box fits the picture.
    EXPECT_EQ(cookie.component<sceneTest::Box>().fittedTo, "cookie");
    EXPECT_EQ(object("Boxed").components().size(), 2u)
        << "a box already there is kept, not doubled";
}

}  // namespace
