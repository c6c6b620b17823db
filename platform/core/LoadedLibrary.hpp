#pragma once

#include <string>

namespace cc {

// A shared library loaded while the game runs rather than with it, so that
// what only some runs need costs the others nothing. It is never unloaded:
// what it keeps stays reachable for the leak checker, and nothing is gained
// by unmapping it as the process ends.
class LoadedLibrary {
public:
    // Throws std::runtime_error with the loader's reason.
    explicit LoadedLibrary(const std::string& soname);

    // Sets `slot` to the library's function of that name; throws
    // std::runtime_error when it has none.
    template <typename Function>
    void bind(Function& slot, const char* name) const {
        slot = reinterpret_cast<Function>(symbol(name));
    }

private:
    [[nodiscard]] void* symbol(const char* name) const;

    std::string m_soname;
    void* m_handle = nullptr;
};

}  // namespace cc
