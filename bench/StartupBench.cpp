#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The game executable sits next to the benchmarks; CC_RUNNER overrides it.
std::filesystem::path runnerPath() {
    if (const char* r = std::getenv("CC_RUNNER")) return r;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cookie-cottage";
}

// The source tree is the build directory's parent; CC_SOURCE_DIR overrides it.
std::filesystem::path sourceDir() {
    if (const char* s = std::getenv("CC_SOURCE_DIR")) return s;
    return runnerPath().parent_path().parent_path();
}

struct StartupRun {
    double firstFrameMs = -1;  // from fork to the report line, as the player waits
    double reportedMs = -1;    // what the game measured from its own start
    long peakResidentKb = 0;   // ru_maxrss of the whole run
    double textureBytes = -1;  // decoded texture bytes held at the first frame
    int status = -1;
};

// Runs the game with a window (offscreen driver unless CC_BENCH_VIDEODRIVER
// says otherwise, e.g. x11 under Xvfb) for a few frames.
StartupRun runOnce() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const std::string runner = runnerPath().string();
    const std::string scene = (sourceDir() / "tests/playground/playground.json").string();
    const char* driver = std::getenv("CC_BENCH_VIDEODRIVER");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        setenv("CC_REPORT_FIRST_FRAME", "1", 1);
        setenv("SDL_VIDEODRIVER", driver ? driver : "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(runner.c_str(), runner.c_str(), "--scene", scene.c_str(), "--seconds", "0.05",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    StartupRun run;
    std::string err;
    char buffer[512];
    const std::string marker = "first frame presented after ";
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        err.append(buffer, static_cast<std::size_t>(n));
        if (run.firstFrameMs < 0 && err.find(marker) != std::string::npos) {
            run.firstFrameMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            run.reportedMs = std::atof(err.c_str() + err.find(marker) + marker.size());
        }
        if (const auto at = err.find("; textures ");
            at != std::string::npos && run.textureBytes < 0) {
            run.textureBytes = std::atof(err.c_str() + at + 11);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakResidentKb = usage.ru_maxrss;
    }
    return run;
}

// Time from exec to the first presented frame, and the run's peak memory.
void BM_StartupToFirstFrame(benchmark::State& state) {
    double external = 0, reported = 0, textureBytes = 0;
    long peakKb = 0;
    int runs = 0;
    for (auto _ : state) {
        const StartupRun run = runOnce();
        if (run.status != 0 || run.firstFrameMs < 0) {
            state.SkipWithError("the game did not present a frame (no display driver?)");
            return;
        }
        external += run.firstFrameMs;
        reported += run.reportedMs;
        peakKb = std::max(peakKb, run.peakResidentKb);
        textureBytes = std::max(textureBytes, run.textureBytes);
        ++runs;
    }
    state.counters["first_frame_ms"] = external / runs;
    state.counters["in_game_ms"] = reported / runs;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["texture_MB"] = textureBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
