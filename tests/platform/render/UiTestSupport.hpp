#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/testing/DragProbe.hpp"

namespace cc::test {

// Records the calls that buttons and animation events make by name.
class Receiver : public Component {
public:
    static constexpr std::string_view typeName = "Receiver";
    std::vector<std::string> calls;

    void ping() { calls.push_back("ping"); }
    void count(int n) { calls.push_back("count " + std::to_string(n)); }
    void scale(float f) { calls.push_back("scale " + std::to_string(f)); }
    void named(const std::string& s) { calls.push_back("named " + s); }
    void boom() { throw std::runtime_error("the oven is cold"); }

    static void reflect(Reflect<Receiver>& r) {
        r.operation("ping", &Receiver::ping)
            .operation("count", &Receiver::count)
            .operation("scale", &Receiver::scale)
            .operation("named", &Receiver::named)
            .operation("boom", &Receiver::boom);
    }
};

inline void registerTestTypes(TypeRegistry& registry) {
    registry.add<Receiver>();
    registry.add<DragProbe>();
}

// A main camera and a canvas, on a 1500 x 1000 screen unless told otherwise.
struct UiScene {
    Engine engine{registerTestTypes};
    GameObject& canvas;

    UiScene() : canvas(engine.graph().create("Canvas")) {
        engine.graph().create("Main Camera").add<Camera>();
        canvas.add<Canvas>();
    }

    Image& image(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = engine.graph().create(name, parent ? parent : &canvas);
        o.setLocalPosition({at.x, at.y, 0});
        auto& image = o.add<Image>();
        image.size = size;
        return image;
    }
    Button& button(const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
        image(name, at, size);
        return engine.find(name).add<Button>();
    }
    // Canvas units to screen pixels on the reference screen: origin at the centre, y up.
    static Vec2 screenOf(Vec2 canvasPoint) { return {750 + canvasPoint.x, 500 - canvasPoint.y}; }

    // One frame of the UI's routing without the rest of the engine frame.
    bool press(Vec2 screen) {
        engine.input().pointerDown(screen);
        return routeOnce();
    }
    bool moveTo(Vec2 screen) {
        engine.input().pointerMove(screen);
        return routeOnce();
    }
    bool release() {
        engine.input().pointerUp();
        return routeOnce();
    }
    bool routeOnce() {
        const bool took = engine.render().ui().route(engine.input());
        engine.input().endFrame();
        return took;
    }
};

}  // namespace cc::test
