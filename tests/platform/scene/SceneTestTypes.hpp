/*
 * Supplies the component types that the scene tests put into scene files or add by hand, each
 * small enough to show one behaviour of loading. A type gives its name in typeName, and its static
 * reflect lists the fields a file may set or installs a hook that runs on attaching. registerTypes
 * hands them all to an engine's registry, which has to happen before a scene that uses them is
 * loaded. Trace and Watcher report through the log, where the tests read the order of events.
 */
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Reflect.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Sprite.hpp"

// Small component types that the scene tests register with their engine.
namespace sceneTest {

enum class Mode { Idle, Busy };

// A plain record, not a component: it is described by reflectRecord and serves as the element type
// of Probe::rows.
struct Row {
    std::string label;
    cc::ObjectRef where;

    static void reflectRecord(cc::RecordFields<Row>& r) {
        r.field("label", &Row::label).field("where", &Row::where);
    }
};

}  // namespace sceneTest

// Pairs each word with its value, so a new Mode needs a row here as well. The specialization
// belongs to cc's template and cannot be declared inside sceneTest, which is why that namespace is
// closed and reopened around it. It also has to stand before the first use that needs it, in
// Probe.
template <>
struct cc::EnumNames<sceneTest::Mode> {
    static constexpr std::pair<const char*, sceneTest::Mode> values[] = {
        {"Idle", sceneTest::Mode::Idle}, {"Busy", sceneTest::Mode::Busy}};
};

namespace sceneTest {

// One field of every kind a scene file can set.
class Probe : public cc::Component {
public:
    static constexpr std::string_view typeName = "Probe";

    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    cc::Vec3 at;
    cc::Color tint;
    cc::Sprite pic;
    cc::ObjectRef target;
    std::vector<cc::ObjectRef> targets;
    cc::ComponentRef<Probe> peer;
    Mode mode = Mode::Idle;
    std::vector<Row> rows;

    // The quoted names are the keys used in a scene file. Any other key is an error, as the
    // misspelled "cuont" in the load test shows.
    static void reflect(cc::Reflect<Probe>& r) {
        r.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("flag", &Probe::flag)
            .field("at", &Probe::at)
            .field("tint", &Probe::tint)
            .field("pic", &Probe::pic)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets)
            .field("peer", &Probe::peer)
            .field("mode", &Probe::mode)
            .field("rows", &Probe::rows);
    }
};

// Logs its lifecycle, so that tests can read the order.
class Trace : public cc::Component {
public:
    static constexpr std::string_view typeName = "Trace";
    static void reflect(cc::Reflect<Trace>&) {}

protected:
    // Tests compare these texts exactly, "awake A" for an object named A, so a change of wording
    // here breaks their expected lists.
    void awake() override { log("awake " + object().name()); }
    void onEnable() override { log("enable " + object().name()); }
    void start() override { log("start " + object().name()); }
    void onDestroy() override { log("destroy " + object().name()); }
};

class Picture : public cc::Component {
public:
    static constexpr std::string_view typeName = "Picture";
    cc::Sprite pic;
    static void reflect(cc::Reflect<Picture>& r) { r.field("pic", &Picture::pic); }
};

class Box : public cc::Component {
public:
    static constexpr std::string_view typeName = "Box";
    // Stays empty unless Drag's hook made this box on an object that has a picture.
    std::string fittedTo;
    static void reflect(cc::Reflect<Box>&) {}
};

// Needs a box fitted to its object's picture, like a drag component.
class Drag : public cc::Component {
public:
    static constexpr std::string_view typeName = "Drag";
    static void reflect(cc::Reflect<Drag>& r) {
        r.onAttach([](cc::GameObject& o) {
            // A box that is already there is kept as it is, neither doubled nor fitted again.
            if (o.get<Box>()) return;
            auto& box = o.add<Box>();
            // The name is copied when the hook runs, so a later change of the picture does not
            // reach the box.
            if (auto* picture = o.get<Picture>()) box.fittedTo = picture->pic.name;
        });
    }
};

// Its attach hook fails, as one that finds no room for its collider might.
class Fragile : public cc::Component {
public:
    static constexpr std::string_view typeName = "Fragile";
    // Registering the type does not throw; the exception comes each time the hook runs.
    static void reflect(cc::Reflect<Fragile>& r) {
        r.onAttach([](cc::GameObject&) { throw std::runtime_error("no room"); });
    }
};

// Asks for a scene load in its first update.
class Switch : public cc::Component {
public:
    static constexpr std::string_view typeName = "Switch";
    std::function<void()> request;
    static void reflect(cc::Reflect<Switch>&) {}

protected:
    void update() override {
        // The member is emptied before the call, so a second update does nothing. The function
        // being run is a temporary that lives until the call returns, whatever happens to this
        // component meanwhile.
        if (request) std::exchange(request, nullptr)();
    }
};

// Logs which scene is active when it updates.
class Watcher : public cc::Component {
public:
    static constexpr std::string_view typeName = "Watcher";
    static void reflect(cc::Reflect<Watcher>&) {}

protected:
    void update() override;
};

inline void registerTypes(cc::TypeRegistry& r) {
    r.add<Probe>();
    r.add<Trace>();
    r.add<Picture>();
    r.add<Box>();
    r.add<Drag>();
    r.add<Switch>();
    r.add<Fragile>();
    r.add<Watcher>();
}

// Needs inline because it is defined outside its class in a header. The scene's name is read at
// the moment of the update, giving lines like "update Watcher in Splash".
inline void Watcher::update() {
    log("update " + object().name() + " in " + engine().scenes().activeSceneName());
}

// Builds the path from CC_SOURCE_DIR, so it does not hang on the directory the tests are started
// from.
inline std::string fixture(const std::string& name) {
    return std::string(CC_SOURCE_DIR) + "/tests/platform/scene/fixtures/" + name;
}

}  // namespace sceneTest
