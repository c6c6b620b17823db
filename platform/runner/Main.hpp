#pragma once

#include <string>

namespace cc {

struct GameDefinition;

// The whole program in the build's form (the desktop's or the page's):
// options, the run, its frames, its exit status (0 done, 1 a script or a
// start failed, 2 bad options or no display).
int runMain(int argc, char** argv, const GameDefinition& game, const std::string& defaultDataDir);

}  // namespace cc
