/*
 * Finds the pairs of colliders that touch this frame and calls triggerEnter on both objects of
 * each newly touching pair. update() rebuilds the collider list, tests the pairs, sorts the
 * contacts and only then runs handlers, so a handler cannot disturb the pair loop. Contacts are
 * stored as pairs of serials and kept sorted, because both the comparison with the last frame and
 * forget() search them by halves.
 */
#include "platform/physics/TriggerContacts.hpp"

#include <algorithm>

#include "platform/core/Core.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace cc {

namespace {

bool overlap(const Collider& a, const Bounds& ba, const Collider& b, const Bounds& bb) {
    return a.flat() && b.flat() ? ba.intersectsXY(bb) : ba.intersects(bb);
}

}  // namespace

void TriggerContacts::gather() {
    m_entries.clear();
    m_core.graph().forEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        // Marks where this object's colliders start, so that one body flags all of them: with
        // entries 5 and 6 added here, both are set.
        const std::size_t first = m_entries.size();
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()))
                if (auto b = collider->bounds()) m_entries.push_back({collider, *b, false});
        if (m_entries.size() == first || !o.get<Rigidbody2D>()) return;
        for (std::size_t i = first; i < m_entries.size(); ++i) m_entries[i].body = true;
    });
}

void TriggerContacts::update() {
    gather();
    // The last frame's contacts move to m_previous already sorted, which the binary search below
    // relies on.
    std::swap(m_contacts, m_previous);
    m_contacts.clear();
    m_begun.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& a = m_entries[i];
        for (std::size_t j = i + 1; j < m_entries.size(); ++j) {
            const Entry& b = m_entries[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.body && !b.body) continue;
            if (&a.collider->object() == &b.collider->object()) continue;
            if (!overlap(*a.collider, a.bounds, *b.collider, b.bounds)) continue;
            const std::uint64_t sa = a.collider->id().serial, sb = b.collider->id().serial;
            // Smaller serial first, so a pair compares equal whichever collider was gathered
            // first: 9 and 4 give {4, 9}.
            const Contact contact{std::min(sa, sb), std::max(sa, sb)};
            m_contacts.push_back(contact);
            if (!std::binary_search(m_previous.begin(), m_previous.end(), contact))
                m_begun.push_back({i, j, contact});
        }
    }
    // Must come before begin(), which may call forget() and its search of m_contacts.
    std::sort(m_contacts.begin(), m_contacts.end());
    for (const Begun& begun : m_begun) begin(begun);
}

void TriggerContacts::begin(const Begun& begun) {
    Collider& a = *m_entries[begun.a].collider;
    Collider& b = *m_entries[begun.b].collider;
    // An earlier enter this frame may have switched one of them off: then
    // they never met, and meet anew once both are back.
    if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) {
        forget(begun.contact);
        return;
    }
    GameObject& oa = a.object();
    GameObject& ob = b.object();
    enter(oa, ob);
    enter(ob, oa);
}

void TriggerContacts::forget(const Contact& contact) {
    const auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), contact);
    if (it != m_contacts.end() && *it == contact) m_contacts.erase(it);
}

void TriggerContacts::enter(GameObject& object, GameObject& other) {
    // Components attached by a handler here hear of the next contact only.
    const std::size_t count = object.components().size();
    // Tests the live size as well, since a handler may shrink the list.
    for (std::size_t k = 0; k < count && k < object.components().size(); ++k) {
        Component* c = object.components()[k].get();
        if (c->isActiveAndEnabled())
            m_core.guard(c, "triggerEnter", [c, &other] { c->triggerEnter(other); });
    }
}

}  // namespace cc
