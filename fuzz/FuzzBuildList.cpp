// Any bytes as a build list: taken, or one SceneError and the list before stays.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<cc::Engine> engine = [] {
        auto e = std::make_unique<cc::Engine>();
        e->log().setEcho(false);
        return e;
    }();
    // The build list is read from a file, as the game reads it.
    static const std::string path = "/tmp/cc-fuzz-buildlist-" + std::to_string(getpid()) + ".json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    const int before = engine->scenes().buildCount();
    try {
        engine->scenes().loadBuildList(path);
    } catch (const cc::SceneError&) {
        if (engine->scenes().buildCount() != before) std::abort();
    }
    return 0;
}
