#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Core.hpp"

namespace cc {

// Components of one kind in hierarchy order, found by a walk of the tree only
// when the core's structure changed since the last walk: a steady frame
// neither walks nor allocates. What may change without a structural change
// (a plain field, the state at the moment an item's turn comes) is for the
// user to check.
template <class T>
class HierarchyList {
public:
    // `collect(std::vector<T*>&)` appends the members in order; it must not
    // change the structure.
    template <class Collect>
    const std::vector<T*>& current(const Core& core, Collect&& collect) {
        if (m_version != core.structureVersion()) {
            m_items.clear();
            collect(m_items);
            m_version = core.structureVersion();
        }
        return m_items;
    }

    // The components of type T on active objects.
    const std::vector<T*>& onActiveObjects(const Core& core) {
        return current(core, [&core](std::vector<T*>& out) {
            core.graph().forEachObject([&out](GameObject& o) {
                if (!o.activeInHierarchy()) return;
                for (const auto& c : o.components())
                    if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
            });
        });
    }

private:
    std::vector<T*> m_items;
    std::uint64_t m_version = 0;
};

}  // namespace cc
