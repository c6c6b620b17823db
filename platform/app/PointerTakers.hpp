#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/app/PointerEvent.hpp"

namespace cc {

// Views above the UI (a full-screen ad) that may take the pointer before
// anything else sees it: a taker returns true while it owns the pointer.
class PointerTakers {
public:
    using Taker = std::function<bool(const PointerEvent&)>;

    int add(Taker taker) {
        m_takers.emplace_back(++m_nextId, std::move(taker));
        return m_nextId;
    }
    void remove(int id) {
        for (auto it = m_takers.begin(); it != m_takers.end(); ++it)
            if (it->first == id) {
                m_takers.erase(it);
                return;
            }
    }
    // Offers the event to each taker in turn; true once one took it.
    bool offer(const PointerEvent& event) const {
        for (const auto& [id, taker] : m_takers)
            if (taker(event)) return true;
        return false;
    }

private:
    std::vector<std::pair<int, Taker>> m_takers;
    int m_nextId = 0;
};

}  // namespace cc
