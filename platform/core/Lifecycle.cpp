#include "platform/core/Lifecycle.hpp"

#include "platform/core/Core.hpp"

namespace cc {

void Lifecycle::refresh(Component& c) {
    GameObject& o = c.object();
    if (o.m_staged || o.destroyed() || c.m_removed) return;
    if (!o.activeInHierarchy()) {
        // A switched-off object's routines end; a component merely disabled keeps them.
        m_core.timeline().endRoutinesOf(c.id());
        if (c.m_enableCalled) {
            c.m_enableCalled = false;
            m_core.guard(&c, "onDisable", [&] { c.onDisable(); });
        }
        return;
    }
    if (!c.m_awoken) {
        c.m_awoken = true;
        m_core.guard(&c, "awake", [&] { c.awake(); });
        // awake may have destroyed the object (a second copy of a singleton)
        if (o.destroyed() || c.m_removed || !o.activeInHierarchy()) return;
    }
    if (c.m_enabled && !c.m_enableCalled) {
        c.m_enableCalled = true;
        m_core.guard(&c, "onEnable", [&] { c.onEnable(); });
        if (!c.m_started && !inBatch() && c.isActiveAndEnabled()) {
            c.m_started = true;
            m_core.structureChanged();
            m_core.guard(&c, "start", [&] { c.start(); });
        }
    } else if (!c.m_enabled && c.m_enableCalled) {
        c.m_enableCalled = false;
        m_core.guard(&c, "onDisable", [&] { c.onDisable(); });
    }
}

void Lifecycle::refreshSubtree(GameObject& object) {
    for (std::size_t i = 0; i < object.components().size(); ++i) refresh(*object.components()[i]);
    for (std::size_t i = 0; i < object.children().size(); ++i)
        refreshSubtree(*object.children()[i]);
}

void Lifecycle::startPending(const std::vector<GameObject*>& /*roots*/) {
    // Everything enabled and not yet started, wherever it was attached during
    // the load (a component's awake may attach to a persistent object).
    std::vector<Component*> pending;
    m_core.graph().forEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (!c->m_started && c->m_enableCalled) pending.push_back(c.get());
    });
    for (Component* c : pending) {
        if (c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        m_core.structureChanged();
        m_core.guard(c, "start", [&] { c->start(); });
    }
}

void Lifecycle::retire(Component& c) {
    if (c.m_enableCalled) {
        c.m_enableCalled = false;
        m_core.guard(&c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.m_awoken) m_core.guard(&c, "onDestroy", [&] { c.onDestroy(); });
}

}  // namespace cc
