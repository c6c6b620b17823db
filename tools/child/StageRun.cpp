/*
 * Copies the stage scripts into a temporary folder and plays one stage at a time, returning the
 * outcome as plain data. A StageScripts object must outlive the runs that use its paths, since its
 * destructor deletes the folder.
 */
#include "tools/child/StageRun.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/playthrough/WholeGame.hpp"

namespace child {

std::vector<Stage> stages() {
    return {{"kitchen1", 2}, {"kitchen2", 3}, {"kitchen3", 4},
            {"cutting", 5},  {"house", 6},    {"decor", 7}};
}

// The process id in the folder name keeps measurements running side by side from overwriting each
// other's scripts.
StageScripts::StageScripts(const std::string& sourceDir)
    : m_folder((std::filesystem::temp_directory_path() / ("cc-child-" + std::to_string(getpid())))
                   .string()) {
    std::filesystem::create_directories(m_folder);
    for (const Stage& stage : stages()) {
        const std::string from = sourceDir + "/tests/playthrough/" + stage.name + ".txt";
        std::ifstream in(from);
        if (!in) throw std::runtime_error("cannot read " + from);
        std::ofstream out(pathOf(stage));
        for (std::string line; std::getline(in, line);)
            out << (line.rfind("screenshot ", 0) == 0 ? "" : line) << '\n';
        if (!out) throw std::runtime_error("cannot write " + pathOf(stage));
    }
}

StageScripts::~StageScripts() {
    std::error_code ignored;  // a folder left in /tmp is no reason to fail a measurement
    std::filesystem::remove_all(m_folder, ignored);
}

std::string StageScripts::pathOf(const Stage& stage) const {
    return m_folder + "/" + stage.name + ".txt";
}

StageRunResult runStage(const std::string& sourceDir, const Stage& stage, const std::string& script,
                        double sigmaMm, std::uint32_t seed) {
    cc::Options options = cc::playthrough::wholeGameOptions(sourceDir, "");
    // Replaces the path the helper built by putting the source directory in front; the given path
    // is used as it stands.
    options.script = script;
    options.scene = std::to_string(stage.buildIndex);
    options.childAim = sigmaMm;
    options.handSeed = seed;
    StageRunResult result;
    try {
        cc::GameRun run(options, game::definition(), cc::playthrough::quietRun());
        run.runToEnd();
        run.quit();
        result.finished = run.script()->finished();
        result.failure = run.script()->failure();
        result.drops = run.script()->aimedDrops();
    } catch (const cc::RunRefused&) {
        result.failure = stage.name + ": the run could not start";
    }
    return result;
}

}  // namespace child
