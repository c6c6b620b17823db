#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runner/ScriptPlayer.hpp"

namespace child {

// A stage script and the build index its scene has (tests/playthrough/).
struct Stage {
    std::string name;  // kitchen1: tests/playthrough/kitchen1.txt
    int buildIndex = 0;
};

// The six stages, in the order the game plays them.
[[nodiscard]] std::vector<Stage> stages();

struct StageRunResult {
    bool finished = false;  // the script ran to its end
    std::string failure;    // `script:LINE: what failed`, empty when it finished
    std::vector<cc::AimedDrop> drops;
};

// The stage's script, its screenshot lines blanked (its line numbers kept),
// in a folder of its own: the runs write nothing into the source tree.
class StageScripts {
public:
    explicit StageScripts(const std::string& sourceDir);
    ~StageScripts();
    StageScripts(const StageScripts&) = delete;
    StageScripts& operator=(const StageScripts&) = delete;

    [[nodiscard]] std::string pathOf(const Stage& stage) const;

private:
    std::string m_folder;
};

// One headless run of a stage from its build index, in this process, as
// `cookie-cottage --headless --mute --fresh --scene N --script FILE --child-aim MM
// --seed SEED` plays it, with the log kept quiet; but the game's dice stay
// at --seed 1, as the stage scripts that answer the parent gate want.
[[nodiscard]] StageRunResult runStage(const std::string& sourceDir, const Stage& stage,
                                      const std::string& script, double sigmaMm,
                                      std::uint32_t seed);

}  // namespace child
