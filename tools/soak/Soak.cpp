// Plays the whole game again and again in one process and prints the
// resident memory after each playthrough: what a long afternoon of play does
// to the machine. Exits 1 when a playthrough fails or memory grows by more
// than the allowed amount after the first.
//
//     cc_soak [PLAYTHROUGHS (20)] [ALLOWED GROWTH IN MB (1)]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/playthrough/WholeGame.hpp"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    const int playthroughs = argc > 1 ? std::atoi(argv[1]) : 20;
    const double allowed = argc > 2 ? std::atof(argv[2]) : 1.0;
    double first = 0, last = 0;
    for (int i = 1; i <= playthroughs; ++i) {
        const cc::playthrough::WholeGameRun run = cc::playthrough::playWholeGame(CC_SOURCE_DIR);
        if (!run.finished) {
            std::fprintf(stderr, "playthrough %d failed: %s\n", i, run.failure.c_str());
            return 1;
        }
        last = residentMegabytes();
        if (i == 1) first = last;
        std::printf("playthrough %2d: %.1f MB resident (%+.2f MB since the first)\n", i, last,
                    last - first);
        std::fflush(stdout);
    }
    if (playthroughs > 1 && last - first > allowed) {
        std::fprintf(stderr, "resident memory grew by %.2f MB after the first playthrough\n",
                     last - first);
        return 1;
    }
    return 0;
}
