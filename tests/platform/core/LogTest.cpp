#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.hpp"

namespace {

// Names come from scene files and downloads: whatever they hold, a message
// stays one line in the log, its copy and the terminal, and colours nothing.
TEST(Log, ControlCharactersAreShownEscapedOnOneLine) {
    struct Case {
        std::string raw, shown;
    };
    const Case cases[] = {
        {"no object named \"Egg\nerror: forged\"", "no object named \"Egg\\nerror: forged\""},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"tab\there\r", "tab\\there\\r"},
        {"plain text, ünïcode kept", "plain text, ünïcode kept"},
    };
    const auto file =
        std::filesystem::temp_directory_path() / ("cc-log-" + std::to_string(getpid()));
    {
        cc::Log log;
        log.setEcho(false);
        log.copyTo(file.string());
        for (const Case& c : cases) {
            log.error(c.raw);
            EXPECT_TRUE(log.contains(c.shown)) << c.shown;
        }
    }
    std::ifstream in(file);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line, "error: " + cases[lines].shown);
        ++lines;
    }
    EXPECT_EQ(lines, std::size(cases));
    std::filesystem::remove(file);
}

}  // namespace
