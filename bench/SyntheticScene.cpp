#include "bench/SyntheticScene.hpp"

#include "platform/core/Names.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweens.hpp"

namespace bench {

namespace {

// Waits in a loop and looks an object up at every step, like a stage does.
class Ticker : public cc::Component {
public:
    static constexpr std::string_view typeName = "Ticker";
    int steps = 0;

    void Never() {}
    cc::Routine Loop() {
        for (;;) {
            co_await cc::seconds(0.25);
            (void)find("Obj7");
            ++steps;
        }
    }
    static void reflect(cc::Reflect<Ticker>& r) { r.operation("Never", &Ticker::Never); }
};

// Reads the pointer and finds a few objects every frame, like a menu does.
class Poller : public cc::Component {
public:
    static constexpr std::string_view typeName = "Poller";
    static void reflect(cc::Reflect<Poller>&) {}

protected:
    void update() override {
        (void)engine().graph().find("Obj1");
        (void)engine().graph().find("ShadowObj12");
        (void)engine().graph().find("NoSuchObject");
    }
};

}  // namespace

void registerBenchTypes(cc::TypeRegistry& registry) {
    registry.add<Ticker>();
    registry.add<Poller>();
}

void buildSyntheticScene(cc::Engine& engine, int objects, int routines, int delayed) {
    engine.log().setEcho(false);
    engine.graph().create("Main Camera").add<cc::Camera>();
    auto& stage = engine.graph().create("Stage");
    stage.add<Poller>();
    cc::GameObject* family = nullptr;
    for (int n = 1; n <= objects; ++n) {
        // Families of three: a parent with two children, as pieces and shadows are.
        cc::GameObject& o = engine.graph().create(cc::numbered(n % 3 == 1 ? "Obj" : "ShadowObj", n),
                                                  n % 3 == 1 ? &stage : family);
        if (n % 3 == 1) family = &o;
        o.setLocalPosition({static_cast<float>(n % 15) - 7, static_cast<float>(n % 10) - 5, 0});
        auto& sprite = o.add<cc::SpriteRenderer>();
        sprite.sortingOrder = n % 7;
        auto tween =
            n % 2 ? engine.tweens().move(o, {0, 0, 0}, 1.5f) : engine.tweens().rotate(o, 90, 2.0f);
        tween.loops(-1, cc::LoopType::Yoyo);
    }
    for (int i = 0; i < routines; ++i) {
        auto& t = engine.graph().create(cc::numbered("Ticker", i)).add<Ticker>();
        t.startRoutine(t.Loop(), "Loop");
    }
    auto& holder = engine.graph().create("Delays").add<Ticker>();
    for (int i = 0; i < delayed; ++i) holder.invoke("Never", 1e6 + i);
}

}  // namespace bench
