/*
 * Checks that the order in which UI graphics are drawn stays right when the scene changes. Each
 * case starts from a fresh scene of two canvases, reads the order once, makes its change and reads
 * the order again. The first read matters: an order kept from it and not renewed would show up as
 * the old names. Within a canvas a parent is drawn before its children, and siblings follow their
 * order in the hierarchy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/ui/Text.hpp"
#include "tests/platform/render/UiTestSupport.hpp"

namespace {

using cc::test::UiScene;

// Canvas (Back, Panel with child Label) and, created after it, Popup (Shade).
struct TwoCanvases : UiScene {
    cc::GameObject& popup;

    TwoCanvases() : popup(engine.graph().create("Popup")) {
        image("Back", {0, 0}, {100, 100});
        image("Panel", {0, 0}, {100, 100});
        // Objects are looked up by name here and in the cases, so the names in the scene have to
        // stay distinct.
        engine.graph().create("Label", &engine.find("Panel")).add<cc::Text>();
        popup.add<cc::Canvas>();
        image("Shade", {0, 0}, {100, 100}, &popup);
    }
    cc::GameObject& at(const char* name) { return engine.find(name); }
    std::vector<std::string> drawOrder() {
        std::vector<std::string> names;
        // A graphic is told apart by the name of the object it sits on, which also lets a failed
        // comparison print something readable.
        for (const cc::UiGraphic* g : engine.render().ui().graphicsInDrawOrder())
            names.push_back(g->object().name());
        return names;
    }
};

struct DrawOrderCase {
    const char* what;
    std::function<void(TwoCanvases&)> change;  // after the order was read once
    std::vector<std::string> order;
};

TEST(UiDrawOrder, FollowsEveryChangeAfterItWasFirstRead) {
    const std::vector<DrawOrderCase> cases = {
        {"nothing changes", [](TwoCanvases&) {}, {"Back", "Panel", "Label", "Shade"}},
        {"siblings reordered",
         [](TwoCanvases& s) { s.at("Panel").setSiblingIndex(0); },
         {"Panel", "Label", "Back", "Shade"}},
        {"a higher sorting order draws later",
         [](TwoCanvases& s) { s.canvas.get<cc::Canvas>()->sortingOrder = 1; },
         {"Shade", "Back", "Panel", "Label"}},
        {"a lower sorting order draws first",
         [](TwoCanvases& s) { s.popup.get<cc::Canvas>()->sortingOrder = -1; },
         {"Shade", "Back", "Panel", "Label"}},
        {"a canvas disabled",
         [](TwoCanvases& s) { s.popup.get<cc::Canvas>()->setEnabled(false); },
         {"Back", "Panel", "Label"}},
        {"a canvas removed",
         [](TwoCanvases& s) { s.popup.get<cc::Canvas>()->destroy(); },
         {"Back", "Panel", "Label"}},
        {"an object deactivated",
         [](TwoCanvases& s) { s.at("Panel").setActive(false); },
         {"Back", "Shade"}},
        {"a graphic disabled",
         [](TwoCanvases& s) { s.at("Back").get<cc::Image>()->setEnabled(false); },
         {"Panel", "Label", "Shade"}},
        {"moved to the other canvas",
         [](TwoCanvases& s) { s.at("Back").setParent(&s.popup); },
         {"Panel", "Label", "Shade", "Back"}},
        {"a graphic added",
         [](TwoCanvases& s) {
             // Badge joins Panel after Label, so it is drawn after Label but still before the
             // Popup canvas.
             s.image("Badge", {0, 0}, {10, 10}, &s.at("Panel"));
         },
         {"Back", "Panel", "Label", "Badge", "Shade"}},
        {"a canvas inside another belongs to the outer one's tree",
         [](TwoCanvases& s) {
             // Popup now lies below Back, so Shade follows Back directly. Its order of 9 would put
             // Shade last if nested canvases were sorted on their own.
             s.popup.setParent(&s.at("Back"));
             s.popup.get<cc::Canvas>()->sortingOrder = 9;
         },
         {"Back", "Shade", "Panel", "Label"}},
        {"an object destroyed",
         [](TwoCanvases& s) {
             s.at("Panel").destroy();
             // No frame is stepped in this test, so the destroyed object is flushed by hand before
             // the order is read.
             s.engine.graph().flushDestroyed();
         },
         {"Back", "Shade"}},
    };
    for (const DrawOrderCase& c : cases) {
        TwoCanvases scene;
        (void)scene.drawOrder();
        c.change(scene);
        EXPECT_EQ(scene.drawOrder(), c.order) << c.what;
    }
}

}  // namespace
