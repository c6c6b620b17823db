// Any bytes as a scene file: the loader either builds the scene or throws
// SceneError; nothing else may happen (no crash, no other exception, no
// sanitizer report, nothing left staged).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "game/GameTypes.hpp"
#include "platform/core/SceneGraph.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/engine/Engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One engine for the whole run: making one per input would measure only that.
    static const std::unique_ptr<cc::Engine> engine = [] {
        auto e = std::make_unique<cc::Engine>(game::registerGameTypes);
        e->log().setEcho(false);
        return e;
    }();
    const std::size_t before = engine->graph().objectCount();
    try {
        const cc::StagedScene scene =
            cc::buildSceneText(engine->core(), "fuzz.json",
                               std::string_view(reinterpret_cast<const char*>(data), size));
        engine->graph().discard(scene.roots);
    } catch (const cc::SceneError&) {
    }
    if (engine->graph().objectCount() != before) std::abort();
    return 0;
}
