#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace cc {

// The subsystems above the core, each under its own type, so that they reach
// one another without the core knowing any of them. A service is looked up
// by a per-type key whose address needs no complete type.
class Services {
public:
    template <class T>
    void provide(T& service) {
        for (Entry& e : m_entries)
            if (e.key == key<T>()) {
                e.service = erase(service);
                return;
            }
        m_entries.push_back({key<T>(), erase(service)});
    }

    template <class T>
    void withdraw() {
        for (Entry& e : m_entries)
            if (e.key == key<T>()) e.service = nullptr;
    }

    // nullptr when nothing provides T.
    template <class T>
    [[nodiscard]] T* find() const {
        for (const Entry& e : m_entries)
            if (e.key == key<T>()) return static_cast<T*>(e.service);
        return nullptr;
    }

    template <class T>
    [[nodiscard]] T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error("a service the engine did not provide was asked for");
    }

private:
    template <class T>
    struct Key {
        static constexpr char tag = 0;
    };
    template <class T>
    static const void* key() {
        return &Key<T>::tag;
    }

    // A read-only service is provided and asked for as `const T`.
    template <class T>
    static void* erase(T& service) {
        return const_cast<void*>(static_cast<const void*>(&service));
    }

    struct Entry {
        const void* key;
        void* service;
    };
    std::vector<Entry> m_entries;
};

}  // namespace cc
