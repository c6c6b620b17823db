/*
 * Reads the VmRSS line of Linux's /proc/self/status; if the file or the line is missing, the
 * result is -1.
 */
#include "platform/runner/ResidentMemory.hpp"

#include <cstdlib>
#include <fstream>
#include <string>

namespace cc {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace cc
