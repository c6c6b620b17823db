#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/SceneManager.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/UiGraphic.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// A 6.1-inch phone, 2532 x 1170 pixels, held sideways: the 10 world units of
// the game's height fill its 1170 pixels.
const double kMmPerWorldUnit = 1170.0 / 10 / (std::hypot(2532.0, 1170.0) / 6.1) * 25.4;
constexpr double kChildMm = 14.9;  // 2.3 world units, 15 mm to the nearest millimetre
constexpr double kParentMm = 9.0;

bool forParents(const std::string& name) {
    return name == "RateUsbtn" || name == "PrivacyBtn" || name == "CloseBtns" ||
           name == "RateBtn" || name.rfind("CpTile", 0) == 0 || name.rfind("Gate", 0) == 0;
}

// World units per canvas unit of the element: 1/100 on every canvas of the
// game (a screen canvas fits 1500 units to the 15 of the world; a world
// canvas is scaled by 0.01), times the scales between the canvas and the
// element. A zero scale is an element that pops in by its animation: it is
// measured at its full size.
double unitsPerCanvasUnit(const cc::GameObject& element) {
    double scale = 0.01;
    for (const cc::GameObject* o = element.parent(); o && !o->get<cc::Canvas>(); o = o->parent()) {
        const cc::Vec3 s = o->localScale();
        const double least = std::min(std::fabs(s.x), std::fabs(s.y));
        if (least > 0) scale *= least;
    }
    return scale;
}

struct Control {
    std::string scene, name;
    double mm;
    bool parent;
};

// Every button and every answer that game code hit-tests through its collider.
std::vector<Control> controlsOf(cc::Engine& engine, const std::string& scene) {
    std::vector<Control> out;
    engine.graph().forEachObject([&](cc::GameObject& o) {
        if (!cc::canvasOf(o)) return;
        double side = 0;
        if (o.get<cc::Button>()) {
            if (const auto* graphic = o.get<cc::UiGraphic>())
                side = std::min(graphic->size.x, graphic->size.y);
        } else if (const auto* box = o.get<cc::BoxCollider2D>()) {
            side = std::min(box->size.x, box->size.y);
        } else {
            return;
        }
        out.push_back({scene, o.name(), side * unitsPerCanvasUnit(o) * kMmPerWorldUnit,
                       forParents(o.name())});
    });
    return out;
}

class ControlSizes : public frameTest::GameEngine, public testing::Test {};

TEST_F(ControlSizes, AChildsButtonsAre15MmAndAParentsAtLeast9OnAPhone) {
    std::vector<Control> all;
    for (const char* scene : {"splash", "menu", "loading", "kitchen1", "kitchen2", "kitchen3",
                              "cutting", "house", "decor"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(
            engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + scene + ".json"));
        if (std::string(scene) == "menu") {
            game::ParentGate::ask(engine, "https://example.org/");
            engine.step();
        }
        const std::vector<Control> controls = controlsOf(engine, scene);
        all.insert(all.end(), controls.begin(), controls.end());
    }
    std::size_t children = 0, parents = 0;
    for (const Control& c : all) {
        EXPECT_GE(c.mm, c.parent ? kParentMm : kChildMm)
            << c.scene << ": " << c.name << " is " << c.mm << " mm across";
        ++(c.parent ? parents : children);
    }
    // The menu's play, music, sounds and exit answers, the next buttons, the end
    // dialog's play again and home, ...; the star, the lock, the gate's buttons, ...
    EXPECT_GE(children, 15u);
    EXPECT_GE(parents, 9u);
}

}  // namespace
