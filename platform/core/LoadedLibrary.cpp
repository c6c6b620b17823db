/*
 * Opens a shared library with its undefined symbols resolved up front, then looks up functions by
 * name, turning a failure of either into an exception.
 */
#include "platform/core/LoadedLibrary.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace cc {

LoadedLibrary::LoadedLibrary(const std::string& soname)
    : m_soname(soname), m_handle(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle) throw std::runtime_error(dlerror());
}

void* LoadedLibrary::symbol(const char* name) const {
    void* found = dlsym(m_handle, name);
    if (!found) throw std::runtime_error(m_soname + " has no " + name);
    return found;
}

}  // namespace cc
