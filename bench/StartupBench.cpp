// Start-up and memory side by side with the bare SDL2 program that shows the
// same window (bench/bare/): exec to the first presented frame of the game's
// own start (the splash), and the resident memory at the main menu, each run
// of the game next to a run of the bare program under the same conditions,
// with and without a sound device. Needs a display (Xvfb will do):
//   xvfb-run -a -s "-screen 0 1600x1200x24" build-release/cc_bench --benchmark_filter=Startup
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path benchDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The game executable sits next to the benchmarks; CC_RUNNER overrides it.
fs::path gamePath() {
    if (const char* r = std::getenv("CC_RUNNER")) return r;
    return benchDirectory() / "cookie-cottage";
}

// The source tree is the build directory's parent; CC_SOURCE_DIR overrides it.
fs::path sourceDir() {
    if (const char* s = std::getenv("CC_SOURCE_DIR")) return s;
    return benchDirectory().parent_path();
}

struct Run {
    double firstFrameMs = -1;  // from fork to the report line, as the player waits
    long residentKb = -1;      // as the run ends
    double textureBytes = -1;  // decoded pictures held as the run ends
    bool ok = false;
};

double numberAfter(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + marker.size());
}

// One run: stderr is read as it comes, so the first frame is timed when its
// line arrives. `sound` false hides every sound device from SDL.
Run runOnce(const std::vector<std::string>& argv, bool sound) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        setenv("CC_REPORT_FIRST_FRAME", "1", 1);
        // The dummy device opens at once; a driver that does not exist is no device at all.
        setenv("SDL_AUDIODRIVER", sound ? "dummy" : "none-here", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Run run;
    std::string err;
    char buffer[4096];
    const std::string marker = "first frame presented after ";
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        err.append(buffer, static_cast<std::size_t>(n));
        if (run.firstFrameMs < 0 && err.find(marker) != std::string::npos)
            run.firstFrameMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return {};
    run.residentKb = static_cast<long>(numberAfter(err, "at the end: resident memory "));
    run.textureBytes = numberAfter(err, " kB, textures ");
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.firstFrameMs >= 0 &&
             run.residentKb > 0;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Arg 1: with a sound device (0: none).
void BM_StartupSideBySide(benchmark::State& state) {
    const bool sound = state.range(0) != 0;
    const std::vector<std::string> bare{(benchDirectory() / "cc_bare_window").string(), "3"};
    const std::vector<std::string> game{gamePath().string(), "--fresh", "--script",
                                        (sourceDir() / "bench/scripts/to-the-menu.txt").string()};
    std::vector<double> bareMs, gameMs, bareMb, gameMb, artMb;
    for (auto _ : state) {
        const Run b = runOnce(bare, sound);
        const Run g = runOnce(game, sound);
        if (!b.ok || !g.ok) {
            state.SkipWithError("a run did not present a frame or failed (no display?)");
            return;
        }
        bareMs.push_back(b.firstFrameMs);
        gameMs.push_back(g.firstFrameMs);
        bareMb.push_back(static_cast<double>(b.residentKb) / 1024.0);
        gameMb.push_back(static_cast<double>(g.residentKb) / 1024.0);
        artMb.push_back(g.textureBytes / (1024.0 * 1024.0));
    }
    const double art = median(artMb);
    const double above = median(gameMb) - median(bareMb);
    state.counters["bare_first_frame_ms"] = median(bareMs);
    state.counters["game_first_frame_ms"] = median(gameMs);
    state.counters["first_frame_ratio"] = median(gameMs) / median(bareMs);
    state.counters["bare_resident_MB"] = median(bareMb);
    state.counters["game_resident_MB"] = median(gameMb);
    state.counters["above_bare_MB"] = above;
    state.counters["decoded_art_MB"] = art;
    state.counters["allowed_above_MB"] = 8 + 1.25 * art;
}
BENCHMARK(BM_StartupSideBySide)
    ->ArgName("sound_device")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
