#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cc {

class TypeRegistry;

// The whole program: options, engine, first scene, main loop, exit status
// (0 done, 1 a script or a start failed, 2 bad options or no display).
// The debug overlay shows the animator state of the objects named in `debugAnimators`.
int runMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerTypes,
            const std::string& defaultDataDir, const std::vector<std::string>& debugAnimators = {});

}  // namespace cc
