#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Bounds.hpp"

namespace cc {

class Collider;
class Core;
class GameObject;

// Overlaps of trigger colliders with other colliders, one of the two objects
// carrying a Rigidbody2D. A contact is a pair of colliders; it begins with
// triggerEnter on both objects and is remembered until they part. 2D
// colliders meet in x and y whatever their z (the pointer sees them the same
// way); a pair with a 3D box must overlap in depth too.
class TriggerContacts {
public:
    explicit TriggerContacts(Core& core) : m_core(core) {}

    void update();
    [[nodiscard]] std::size_t contactCount() const { return m_contacts.size(); }

private:
    struct Entry {
        Collider* collider;
        Bounds bounds;
        bool body;
    };
    struct Contact {
        std::uint64_t first;  // component serials, first < second
        std::uint64_t second;
        friend constexpr bool operator==(const Contact&, const Contact&) = default;
        friend constexpr bool operator<(const Contact& a, const Contact& b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        }
    };
    struct Begun {
        std::size_t a;
        std::size_t b;
        Contact contact;
    };

    void gather();
    void begin(const Begun& begun);
    void forget(const Contact& contact);
    void enter(GameObject& object, GameObject& other);

    Core& m_core;
    // All reused from frame to frame: no allocation in steady state.
    std::vector<Entry> m_entries;
    std::vector<Contact> m_contacts;
    std::vector<Contact> m_previous;
    std::vector<Begun> m_begun;
};

}  // namespace cc
