/*
 * Checks the order in which the data folder is chosen: an explicit choice, the installed folder
 * beside the executable's, the working folder, then the fallback. Each test builds a small tree in
 * the temporary directory and moves the process into it, because the search also looks at the
 * working folder. A folder counts as data only when it holds scenes/build.json.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runner/DataSearch.hpp"

namespace {

namespace fs = std::filesystem;

// An installed tree (bin/ beside share/cookie-cottage/), a bare folder, and a
// source tree, each with or without the build list.
class DataSearchTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("cc-data-search-" + std::to_string(getpid()));
    fs::path bin = root / "usr" / "bin";
    fs::path installed = root / "usr" / "share" / "cookie-cottage";
    fs::path source = root / "source";
    fs::path elsewhere = root / "elsewhere";
    // Taken when the fixture is constructed, before SetUp moves away, so that TearDown can go
    // back.
    fs::path before = fs::current_path();

    void SetUp() override {
        for (const fs::path& p : {bin, installed / "scenes", source / "scenes", elsewhere})
            fs::create_directories(p);
        // The source tree has its list from the start; the installed one has only an empty scenes
        // folder until install() is called.
        std::ofstream(source / "scenes" / "build.json") << "{}";
        fs::current_path(elsewhere);
    }
    void TearDown() override {
        // Leave the tree before deleting it, or the process would be left in a folder that no
        // longer exists.
        fs::current_path(before);
        fs::remove_all(root);
    }
    void install() { std::ofstream(installed / "scenes" / "build.json") << "{}"; }
};

TEST_F(DataSearchTest, TheInstalledDataComesBeforeEveryFallback) {
    install();
    // Now all three places hold a list, so nothing but the order decides.
    fs::create_directories(elsewhere / "scenes");
    std::ofstream(elsewhere / "scenes" / "build.json") << "{}";
    // Compares the folders themselves and not their spelling, so a result that goes through ".."
    // still passes.
    EXPECT_TRUE(
        fs::equivalent(cc::findDataDirectory("", bin.string() + "/", source.string()), installed));
    EXPECT_EQ(cc::findDataDirectory("/chosen", bin.string() + "/", source.string()), "/chosen")
        << "--data wins";
}

TEST_F(DataSearchTest, WithoutAnInstallTheWorkingFolderThenTheFallback) {
    struct Case {
        bool workingFolderHasData;
        std::string executableDir;
        const char* expected;  // "." or "fallback"
    };
    const Case cases[] = {
        {false, "", "fallback"},
        {false, bin.string() + "/", "fallback"},
        {true, bin.string() + "/", "."},
        {true, "", "."},
    };
    for (const Case& c : cases) {
        // The rows share one tree, so the list of the row before has to go first.
        fs::remove_all(elsewhere / "scenes");
        if (c.workingFolderHasData) {
            fs::create_directories(elsewhere / "scenes");
            std::ofstream(elsewhere / "scenes" / "build.json") << "{}";
        }
        const std::string found = cc::findDataDirectory("", c.executableDir, source.string());
        EXPECT_EQ(found, std::string(c.expected) == "." ? "." : source.string())
            << c.workingFolderHasData << " " << c.executableDir;
    }
}

}  // namespace
