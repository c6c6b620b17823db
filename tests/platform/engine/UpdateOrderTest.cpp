/*
 * Checks that updates and overlay draws walk the object tree parent first and siblings in order,
 * and that the walk keeps up with changes to the tree. Recorders on five objects append names to
 * two lists owned by the Tree, which clears both and steps the engine once per frame. One test
 * changes the tree between frames, the other from inside an update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"

namespace {

// Notes the object's name at each update and each overlay draw.
class Recorder : public cc::Component {
public:
    static constexpr std::string_view typeName = "Recorder";
    static void reflect(cc::Reflect<Recorder>&) {}

    std::vector<std::string>* updates = nullptr;
    std::vector<std::string>* overlays = nullptr;

protected:
    void update() override {
        if (updates) updates->push_back(object().name());
    }
    void overlayDraw(cc::Overlay&) override {
        if (overlays) overlays->push_back(object().name());
    }
};

// Two roots, A (children A1, A2) and B (child B1), each with a recorder.
struct Tree {
    cc::Engine engine{[](cc::TypeRegistry& r) { r.add<Recorder>(); }};
    std::vector<std::string> updates, overlays;

    Tree() {
        engine.log().setEcho(false);
        cc::GameObject& a = add("A");
        add("A1", &a);
        add("A2", &a);
        // The inner call runs first, so root B exists before B1 is hung under it.
        add("B1", &add("B"));
    }
    // The recorder keeps pointers to this Tree's own vectors, so a Tree must stay where it was
    // built; a copied or moved one would have recorders still writing to the old lists.
    cc::GameObject& add(const std::string& name, cc::GameObject* parent = nullptr) {
        cc::GameObject& o = engine.graph().create(name, parent);
        auto& r = o.add<Recorder>();
        r.updates = &updates;
        r.overlays = &overlays;
        return o;
    }
    cc::GameObject& at(const char* name) { return engine.find(name); }
    // One frame's updates.
    std::vector<std::string> frame() {
        updates.clear();
        overlays.clear();
        engine.step();
        return updates;
    }
};

struct OrderCase {
    const char* what;
    std::function<void(Tree&)> change;  // between two frames
    std::vector<std::string> order;
};

TEST(UpdateOrder, FollowsEveryChangeOfTheTreeFromTheNextFrameOn) {
    // Each list is the full expected walk. A reparented object goes to the end of its new
    // siblings: A1 moved under B comes after B1, and A1 made a root comes after B's whole subtree.
    const std::vector<OrderCase> cases = {
        {"nothing changes", [](Tree&) {}, {"A", "A1", "A2", "B", "B1"}},
        {"a sibling moved first",
         [](Tree& t) { t.at("A2").setSiblingIndex(0); },
         {"A", "A2", "A1", "B", "B1"}},
        {"reparented under another root",
         [](Tree& t) { t.at("A1").setParent(&t.at("B")); },
         {"A", "A2", "B", "B1", "A1"}},
        {"a child made a root",
         [](Tree& t) { t.at("A1").setParent(nullptr); },
         {"A", "A2", "B", "B1", "A1"}},
        {"a parent deactivated", [](Tree& t) { t.at("A").setActive(false); }, {"B", "B1"}},
        {"deactivated and activated again keeps its place",
         [](Tree& t) {
             // Both switches fall between two frames, and A1 must still come before A2 rather than
             // move to the end.
             cc::GameObject& a1 = t.at("A1");
             a1.setActive(false);
             a1.setActive(true);
         },
         {"A", "A1", "A2", "B", "B1"}},
        {"a component disabled",
         [](Tree& t) { t.at("B").component<Recorder>().setEnabled(false); },
         {"A", "A1", "A2", "B1"}},
        {"a component removed",
         [](Tree& t) { t.at("A2").component<Recorder>().destroy(); },
         {"A", "A1", "B", "B1"}},
        {"an object destroyed", [](Tree& t) { t.at("A").destroy(); }, {"B", "B1"}},
        {"an object added",
         [](Tree& t) { t.add("A3", &t.at("A")); },
         {"A", "A1", "A2", "A3", "B", "B1"}},
        {"a root made persistent goes after the scene's roots",
         [](Tree& t) { t.at("A").markPersistent(); },
         {"B", "B1", "A", "A1", "A2"}},
    };
    for (const OrderCase& c : cases) {
        Tree tree;
        // A first frame runs on the untouched tree, so the change has to alter an order that is
        // already in use.
        tree.frame();
        c.change(tree);
        EXPECT_EQ(tree.frame(), c.order) << c.what;
        EXPECT_EQ(tree.overlays, c.order) << c.what;
        EXPECT_EQ(tree.frame(), c.order) << c.what << ", a frame later";
    }
}

TEST(UpdateOrder, ChangesDuringTheWalkCountWhenEachTurnComes) {
    // A's second component disables B, enables A2 (disabled before the
    // walk) and attaches A0: whoever is enabled at its turn is updated, and
    // the newcomer waits for the next frame's updates (the overlay, drawn
    // after them, already has it).
    struct Meddler : cc::Component {
        void update() override {
            find("B").component<Recorder>().setEnabled(false);
            find("A2").component<Recorder>().setEnabled(true);
            // Meddler updates again in the next frame; clearing the pointer below makes sure that
            // A0 is added just once.
            if (!tree) return;
            tree->add("A0", &tree->at("A"));
            tree = nullptr;
        }
        Tree* tree = nullptr;
    };
    Tree tree;
    tree.at("A").add<Meddler>().tree = &tree;
    tree.at("A2").component<Recorder>().setEnabled(false);
    // B is missing but its child B1 still runs, because disabling a component does not stop the
    // object's children. A2 was off before the step and still gets its turn, since A comes earlier
    // in the walk.
    EXPECT_EQ(tree.frame(), (std::vector<std::string>{"A", "A1", "A2", "B1"}));
    EXPECT_EQ(tree.overlays, (std::vector<std::string>{"A", "A1", "A2", "A0", "B1"}));
    EXPECT_EQ(tree.frame(), (std::vector<std::string>{"A", "A1", "A2", "A0", "B1"}));
}

}  // namespace
