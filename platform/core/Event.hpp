/*
 * Keeps listeners in a vector and calls them by index, so the list must not shrink while a raise
 * is running. Unsubscribing therefore only sets an entry's id to 0, and compact() erases such
 * entries once no raise is active. ScopedSubscription ties one listener to a scope through a plain
 * pointer, so the event must outlive it and stay at its address.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cc {

// A list of listeners called in subscription order. Subscribing or
// unsubscribing while the event is being raised is safe: changes take effect
// for the next raise, and an unsubscribed listener is not called.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint32_t;

    Id subscribe(Listener listener) {
        // Ids start at 1, which leaves 0 free to mark a dropped entry.
        m_listeners.push_back({++m_nextId, std::move(listener)});
        return m_nextId;
    }

    void unsubscribe(Id id) {
        for (auto& entry : m_listeners)
            if (entry.id == id) entry.id = 0;
        if (m_raising == 0) compact();
    }

    void raise(Args... args) {
        ++m_raising;
        // Fixed before the loop: listeners added by a listener lie beyond it and wait for the next
        // raise.
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_listeners[i].id == 0) continue;
            // The copy also survives a reallocation of the vector when the listener subscribes
            // another.
            Listener listener = m_listeners[i].listener;  // a listener may unsubscribe itself
            listener(args...);
        }
        // Raises can nest; only the outermost one may erase entries, as the outer loops still use
        // their indexes.
        if (--m_raising == 0) compact();
    }

    [[nodiscard]] bool empty() const {
        return std::none_of(m_listeners.begin(), m_listeners.end(),
                            [](const Entry& e) { return e.id != 0; });
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };

    void compact() {
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                         [](const Entry& e) { return e.id == 0; }),
                          m_listeners.end());
    }

    std::vector<Entry> m_listeners;
    Id m_nextId = 0;
    int m_raising = 0;
};

// Unsubscribes when it goes out of scope.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Listener listener)
        : m_event(&event), m_id(event.subscribe(std::move(listener))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept
        : m_event(std::exchange(o.m_event, nullptr)), m_id(o.m_id) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        // Without this check, a self-move would unsubscribe the listener.
        if (this != &o) {
            reset();
            m_event = std::exchange(o.m_event, nullptr);
            m_id = o.m_id;
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { reset(); }

    void reset() {
        if (m_event) m_event->unsubscribe(m_id);
        m_event = nullptr;
    }

private:
    Event<Args...>* m_event = nullptr;
    typename Event<Args...>::Id m_id = 0;
};

}  // namespace cc
