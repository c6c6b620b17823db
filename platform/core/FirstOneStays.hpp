#pragma once

#include "platform/core/GameObject.hpp"

namespace cc {

// For a service that outlives scene loads: the first component of its kind
// to wake becomes `instance` and makes its object persistent; a later copy,
// which comes with every reload of a scene that holds one, destroys its
// whole object instead (and leaves its scene's root alone). True for the one
// that stays.
template <class T>
bool firstOneStays(T*& instance, T& self) {
    if (instance && instance != &self) {
        self.object().destroy();
        return false;
    }
    instance = &self;
    self.object().markPersistent();
    return true;
}

// Called when the component is destroyed: only the one that stayed clears it.
template <class T>
void leaveIfStayed(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
}

}  // namespace cc
