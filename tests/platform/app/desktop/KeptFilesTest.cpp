#include "platform/app/desktop/KeptFiles.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using cc::Kept;
using cc::KeptFiles;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

class KeptFilesTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("cc-kept-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    [[nodiscard]] KeptFiles::Folders folders() const {
        return {m_root / "config" / "cookie-cottage", m_root / "state" / "cookie-cottage"};
    }

    fs::path m_root;
};

// The folders are made on the first write; each write leaves the kept file
// alone in its folder, with no temporary file beside it.
TEST_F(KeptFilesTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    KeptFiles files(folders());
    EXPECT_EQ(files.read(Kept::Settings), std::nullopt);
    files.write(Kept::Settings, "{\"music\": false}\n");
    files.write(Kept::Settings, "{}\n");
    files.write(Kept::Progress, "{\"scene\": \"House\"}\n");
    EXPECT_EQ(files.read(Kept::Settings), "{}\n");
    EXPECT_EQ(files.read(Kept::Progress), "{\"scene\": \"House\"}\n");
    EXPECT_EQ(namesIn(folders().config), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(namesIn(folders().state), std::vector<std::string>{"progress.json"});
    EXPECT_EQ(files.place(Kept::Progress),
              (m_root / "state" / "cookie-cottage" / "progress.json").string());
}

// What stands in the way is an error that names it; the old text and the
// folder stay as they were.
TEST_F(KeptFilesTest, WhatCannotBeReadOrWrittenIsAnErrorAndLeavesNoTemporaryFile) {
    // A folder where the settings file should be: neither read nor replaced.
    fs::create_directories(folders().config / "settings.json");
    // A file where the state folder should be: it cannot be made.
    fs::create_directories(m_root / "state");
    std::ofstream(folders().state) << "in the way";
    KeptFiles files(folders());
    EXPECT_THROW((void)files.read(Kept::Settings), cc::KeptStoreError);
    EXPECT_THROW(files.write(Kept::Settings, "{}\n"), cc::KeptStoreError);
    EXPECT_THROW(files.write(Kept::Progress, "{}\n"), cc::KeptStoreError);
    EXPECT_EQ(namesIn(folders().config), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(fs::is_directory(folders().config / "settings.json"));
}

// A larger file than any the game writes is damage, not something to read whole.
TEST_F(KeptFilesTest, AnOversizedFileIsNotRead) {
    fs::create_directories(folders().state);
    std::ofstream(folders().state / "progress.json") << std::string(100 * 1024, ' ');
    KeptFiles files(folders());
    EXPECT_THROW((void)files.read(Kept::Progress), cc::KeptStoreError);
}

// The folders come from the environment only, as the XDG rules read it.
TEST(KeptFilesFolders, FromTheEnvironment) {
    struct Case {
        const char *home, *config, *state;
        std::optional<KeptFiles::Folders> folders;
    };
    const Case cases[] = {
        {"/home/a", "/c", "/s", KeptFiles::Folders{"/c/cookie-cottage", "/s/cookie-cottage"}},
        {"/home/a", nullptr, nullptr,
         KeptFiles::Folders{"/home/a/.config/cookie-cottage",
                            "/home/a/.local/state/cookie-cottage"}},
        // A relative or empty folder counts as unset.
        {"/home/a", "rel", "",
         KeptFiles::Folders{"/home/a/.config/cookie-cottage",
                            "/home/a/.local/state/cookie-cottage"}},
        {nullptr, "/c", "/s", KeptFiles::Folders{"/c/cookie-cottage", "/s/cookie-cottage"}},
        {nullptr, "/c", nullptr, std::nullopt},
        {"relative", nullptr, nullptr, std::nullopt},
    };
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    for (const Case& c : cases) {
        const char* values[] = {c.home, c.config, c.state};
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        const std::optional<KeptFiles::Folders> got = KeptFiles::fromEnvironment();
        SCOPED_TRACE(std::string(c.home ? c.home : "-") + " " + (c.config ? c.config : "-"));
        ASSERT_EQ(got.has_value(), c.folders.has_value());
        if (!got) continue;
        EXPECT_EQ(got->config, c.folders->config);
        EXPECT_EQ(got->state, c.folders->state);
    }
    for (int i = 0; i < 3; ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
