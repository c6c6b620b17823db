#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ids.hpp"
#include "platform/core/OpArg.hpp"
#include "platform/core/Routine.hpp"

namespace cc {

class Core;
class Engine;
class GameObject;
class Overlay;
struct TypeInfo;

// Base of every behaviour attached to a scene object. The engine calls the
// protected hooks at fixed moments; every call is guarded, so an exception
// (a missing object above all) stops that call only and is logged.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& object() const { return *m_object; }
    [[nodiscard]] Core& core() const;
    // The engine that composes the subsystems, for game code; the core knows
    // it only as a service (include platform/engine/Engine.hpp to use it).
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] ComponentId id() const { return m_id; }
    [[nodiscard]] const TypeInfo& type() const;
    [[nodiscard]] const std::string& typeName() const;

    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool removed() const { return m_removed; }
    [[nodiscard]] bool started() const { return m_started; }
    // Removes the component at the end of the frame.
    void destroy();

    // Helpers that read like the game's steps.
    [[nodiscard]] GameObject& find(std::string_view name) const;
    void log(std::string_view text) const;
    // Calls a registered operation of this component by name after the delay.
    void invoke(std::string_view operation, double seconds);
    void invoke(std::string_view operation, double seconds, OpArg arg);
    // Starts a suspended routine owned by this component.
    void startRoutine(Routine routine, std::string_view name = "routine");
    // Starts a registered routine operation by name.
    void startRoutine(std::string_view operation);

    // Pointer events reach only components that take them.
    [[nodiscard]] virtual bool handlesPointer() const { return false; }
    virtual void pointerDown() {}
    virtual void pointerDrag() {}
    virtual void pointerUp() {}
    virtual void triggerEnter(GameObject& /*other*/) {}
    virtual void overlayDraw(Overlay& /*overlay*/) {}
    virtual void applicationQuit() {}

protected:
    friend class Lifecycle;
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_object = nullptr;
    ComponentId m_id;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_removed = false;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
};

}  // namespace cc
