#include "platform/core/SceneLoader.hpp"

namespace cc {

StagedScene buildScene(Engine& /*engine*/, const std::string& path) {
    throw SceneError(path + ": scene files are not supported yet");
}

}  // namespace cc
