// Plays the whole game again and again in one process, as a player's
// process runs it, and prints the resident memory as it goes: what a long
// afternoon of play does to the machine. First PLAYTHROUGHS runs of
// tests/playthrough/game.txt, each a fresh run; then one long session in a
// single run, tests/playthrough/long-session.txt (the whole game played
// again and again from the end dialog, then home and play again). Exits 1
// when a playthrough fails or memory grows by more than the allowed amount
// after the first playthrough, or after the first round of the session.
//
//     cc_soak [PLAYTHROUGHS (20)] [ALLOWED GROWTH IN MB (1)]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/playthrough/WholeGame.hpp"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

const char* const kSession = "tests/playthrough/long-session.txt";

// The lines of the session script where a round of the game begins.
std::vector<int> roundStarts(const std::string& file) {
    std::ifstream in(file);
    std::vector<int> starts;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (line.rfind("# ==== round ", 0) == 0) starts.push_back(n);
    return starts;
}

bool grewTooMuch(double from, double to, double allowed, const char* after) {
    if (to - from <= allowed) return false;
    std::fprintf(stderr, "resident memory grew by %.2f MB after %s\n", to - from, after);
    return true;
}

// Each playthrough in a run of its own.
bool freshRuns(int playthroughs, double allowed) {
    double first = 0, last = 0;
    for (int i = 1; i <= playthroughs; ++i) {
        const cc::playthrough::WholeGameRun run = cc::playthrough::playWholeGame(CC_SOURCE_DIR);
        if (!run.finished) {
            std::fprintf(stderr, "playthrough %d failed: %s\n", i, run.failure.c_str());
            return false;
        }
        last = residentMegabytes();
        if (i == 1) first = last;
        std::printf("playthrough %2d: %.1f MB resident (%+.2f MB since the first)\n", i, last,
                    last - first);
        std::fflush(stdout);
    }
    return playthroughs < 2 || !grewTooMuch(first, last, allowed, "the first playthrough");
}

// Every round in one run, the memory read as each round ends.
bool longSession(double allowed) {
    const std::string script = std::string(CC_SOURCE_DIR) + "/" + kSession;
    const std::vector<int> starts = roundStarts(script);
    try {
        cc::GameRun run(cc::playthrough::wholeGameOptions(CC_SOURCE_DIR, kSession),
                        game::definition(), cc::playthrough::quietRun());
        std::vector<double> afterRound;
        const auto report = [&afterRound] {
            afterRound.push_back(residentMegabytes());
            std::printf("session round %2zu: %.1f MB resident (%+.2f MB since the first)\n",
                        afterRound.size(), afterRound.back(),
                        afterRound.back() - afterRound.front());
            std::fflush(stdout);
        };
        std::size_t next = 1;  // the round whose start ends the one before
        while (run.runFrame()) {
            if (next < starts.size() && run.script()->currentLine() >= starts[next]) {
                report();
                ++next;
            }
        }
        run.quit();
        if (!run.script()->finished() || run.script()->failed()) {
            std::fprintf(stderr, "the long session failed: %s\n", run.script()->failure().c_str());
            return false;
        }
        report();
        return afterRound.size() < 2 || !grewTooMuch(afterRound.front(), afterRound.back(), allowed,
                                                     "the first round of the session");
    } catch (const cc::RunRefused&) {
        std::fprintf(stderr, "the long session could not start\n");
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int playthroughs = argc > 1 ? std::atoi(argv[1]) : 20;
    const double allowed = argc > 2 ? std::atof(argv[2]) : 1.0;
    if (!freshRuns(playthroughs, allowed)) return 1;
    return longSession(allowed) ? 0 : 1;
}
