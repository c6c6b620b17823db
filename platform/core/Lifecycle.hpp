#pragma once

#include <vector>

namespace cc {

class Component;
class Core;
class GameObject;

// Brings components to the state their flags ask for: awake once the object
// is first active, enable/disable as the component's effective state changes,
// start right after the first enable (deferred to the end of a scene load).
class Lifecycle {
public:
    explicit Lifecycle(Core& core) : m_core(core) {}

    void refresh(Component& component);
    void refreshSubtree(GameObject& object);
    // A loaded scene: awake + enable for all, then the notification, then start.
    template <class F>
    void loadBatch(const std::vector<GameObject*>& roots, F&& notify);
    // End of life: disable if enabled, destroy if awoken.
    void retire(Component& component);
    [[nodiscard]] bool inBatch() const { return m_batchDepth > 0; }

private:
    void startPending(const std::vector<GameObject*>& roots);

    Core& m_core;
    int m_batchDepth = 0;
};

template <class F>
void Lifecycle::loadBatch(const std::vector<GameObject*>& roots, F&& notify) {
    ++m_batchDepth;
    for (GameObject* root : roots) refreshSubtree(*root);
    --m_batchDepth;
    notify();
    startPending(roots);
}

}  // namespace cc
