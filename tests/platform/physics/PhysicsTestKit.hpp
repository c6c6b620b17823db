#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/RequireCollider.hpp"

namespace cc::test {

// Everything the probes saw, in order, as "object:event" lines.
using Journal = std::vector<std::string>;

// Takes pointer events and writes them down.
class PointerProbe : public Component {
public:
    static constexpr std::string_view typeName = "PointerProbe";
    Journal* journal = nullptr;
    std::string label;  // defaults to the object's name

    [[nodiscard]] bool handlesPointer() const override { return true; }
    void pointerDown() override { note("down"); }
    void pointerDrag() override { note("drag"); }
    void pointerUp() override { note("up"); }
    void triggerEnter(GameObject& other) override { note("enter " + other.name()); }

    static void reflect(Reflect<PointerProbe>&) {}

private:
    void note(const std::string& event) {
        if (journal) journal->push_back((label.empty() ? object().name() : label) + ":" + event);
    }
};

// A handler whose press looks up an object that is not there.
class BrokenPress : public Component {
public:
    static constexpr std::string_view typeName = "BrokenPress";
    [[nodiscard]] bool handlesPointer() const override { return true; }
    void pointerDown() override { (void)find("Nowhere"); }
    static void reflect(Reflect<BrokenPress>&) {}
};

// Only works with a collider under it.
class NeedsCollider : public Component {
public:
    static constexpr std::string_view typeName = "NeedsCollider";
    static void reflect(Reflect<NeedsCollider>& r) { requireBoxCollider2D(r); }
};

inline void registerProbes(TypeRegistry& registry) {
    registry.add<PointerProbe>();
    registry.add<BrokenPress>();
    registry.add<NeedsCollider>();
}

}  // namespace cc::test
