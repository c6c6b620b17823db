/*
 * Checks which folder the player's pictures go to and how each picture is saved there. The
 * environment is a map wrapped in a lookup function, so no real variable is read or changed, while
 * the folders and files are real ones under a temporary home. The first test asks for the folder
 * alone; the others hand bytes and a fixed time to the keeper, which finds the folder, names the
 * file, and reports either where the picture went or what went wrong.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/desktop/PicturesFolder.hpp"

namespace {

namespace fs = std::filesystem;
using Variables = std::map<std::string, std::string, std::less<>>;

cc::EnvironmentLookup lookup(Variables variables) {
    // The closure owns its map, so it can be kept and called after the test's own variables are
    // gone.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        // An unset name gives no value, but a name set to an empty text gives that empty text; the
        // table has a case for each.
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// A home of the test's own.
class PicturesFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        m_home = fs::temp_directory_path() /
                 ("cc-pictures-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown, and its folder could turn up again
        // under a reused process id.
        fs::remove_all(m_home);
        fs::create_directories(m_home);
    }
    void TearDown() override { fs::remove_all(m_home); }

    void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(file) << text;
    }

    fs::path m_home;
};

TEST_F(PicturesFolderTest, TheDesktopsPicturesFolderAndItsFallbacks) {
    const std::string home = m_home.string();
    // The reader has to pass over a remark and another folder's key before it comes to the
    // pictures line. $HOME is plain text here, for the reader to replace.
    const std::string userDirs = "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n";
    struct Case {
        const char* what;
        std::string userDirsFile;        // under the home's .config; empty: none
        std::string configHomeUserDirs;  // under another config folder; empty: none
        bool picturesExists;
        Variables variables;
        fs::path expected;
    } cases[] = {
        {"the environment first",
         userDirs + "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "",
         true,
         {{"HOME", home}, {"XDG_PICTURES_DIR", "/elsewhere/pics"}},
         "/elsewhere/pics"},
        {"user-dirs.dirs under $HOME",
         userDirs + "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "",
         true,
         {{"HOME", home}},
         m_home / "Bilder"},
        {"user-dirs.dirs with an absolute folder",
         "XDG_PICTURES_DIR=\"/srv/photos\"\n",
         "",
         false,
         {{"HOME", home}},
         "/srv/photos"},
        {"user-dirs.dirs set to home itself",
         "XDG_PICTURES_DIR=\"$HOME/\"\n",
         "",
         true,
         {{"HOME", home}},
         m_home},
        {"XDG_CONFIG_HOME is where user-dirs.dirs is",
         "XDG_PICTURES_DIR=\"$HOME/Old\"\n",
         "XDG_PICTURES_DIR=\"$HOME/New\"\n",
         true,
         {{"HOME", home}, {"XDG_CONFIG_HOME", (m_home / "cfg").string()}},
         m_home / "New"},
        {"a line that is not a folder is passed over",
         "XDG_PICTURES_DIR=\"relative\"\n",
         "",
         true,
         {{"HOME", home}},
         m_home / "Pictures"},
        {"no user-dirs.dirs: ~/Pictures", "", "", true, {{"HOME", home}}, m_home / "Pictures"},
        {"nor ~/Pictures: home", "", "", false, {{"HOME", home}}, m_home},
        {"an empty XDG_PICTURES_DIR counts as unset",
         "",
         "",
         false,
         {{"HOME", home}, {"XDG_PICTURES_DIR", ""}},
         m_home},
        {"no home at all", "", "", false, {}, fs::path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty home, or a user-dirs.dirs or Pictures folder from the
        // case before would decide the answer.
        fs::remove_all(m_home);
        fs::create_directories(m_home);
        if (!c.userDirsFile.empty()) write(m_home / ".config" / "user-dirs.dirs", c.userDirsFile);
        // In the one case with both files, .config names Old and cfg names New; New is expected,
        // so the default place must not be read first.
        if (!c.configHomeUserDirs.empty())
            write(m_home / "cfg" / "user-dirs.dirs", c.configHomeUserDirs);
        // Most cases have this folder even though they expect another, which shows that the
        // earlier sources win over it.
        if (c.picturesExists) fs::create_directories(m_home / "Pictures");
        // With no home and no variables the answer is an empty path, which the keeper reports as a
        // problem in the last test.
        EXPECT_EQ(cc::picturesFolder(lookup(c.variables)), c.expected);
    }
}

std::tm aMoment() {
    std::tm t{};
    // A tm counts years from 1900 and months from 0, so 127 and 0 stand for January 2027. The
    // fixed time makes the file names below predictable.
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 12;
    t.tm_min = 34;
    t.tm_sec = 56;
    return t;
}

TEST_F(PicturesFolderTest, PicturesOfOneSecondGetNamesOfTheirOwnAndNothingIsOverwritten) {
    const fs::path folder = m_home / "Pictures" / "Cookie Cottage";
    // Takes the second name before the keeper starts. It also creates the Pictures folder, which
    // the keeper then finds through HOME alone.
    write(folder / "Cookie Cottage 2027-01-02 12-34-56 (2).png", "a parent's file");
    cc::PicturesFolderKeeper keeper(lookup({{"HOME", m_home.string()}}));
    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G'};
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        const cc::KeptPicture kept = keeper.keep(png, aMoment());
        ASSERT_TRUE(kept.kept) << kept.problem;
        names.push_back(fs::path(kept.where).filename().string());
        std::ifstream in(kept.where, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\x89PNG");
    }
    // The first picture gets the plain name. For the second, the plain name is taken and so is
    // (2), so it becomes (3).
    EXPECT_EQ(names, (std::vector<std::string>{"Cookie Cottage 2027-01-02 12-34-56.png",
                                               "Cookie Cottage 2027-01-02 12-34-56 (3).png"}));
    // The file that was there first still has its own text.
    std::ifstream kept(folder / "Cookie Cottage 2027-01-02 12-34-56 (2).png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a parent's file");
}

TEST_F(PicturesFolderTest, AFolderThatCannotBeMadeOrWrittenIsAProblemNamingIt) {
    // Under a plain file: no folder can be made there, whoever runs the test.
    write(m_home / "a-file", "x");
    struct Case {
        const char* what;
        Variables variables;
        const char* problemStart;
    } cases[] = {
        {"under a file",
         {{"HOME", m_home.string()}, {"XDG_PICTURES_DIR", (m_home / "a-file" / "p").string()}},
         "cannot make the folder "},
        {"no home", {}, "no pictures folder: HOME is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Making a keeper without a usable folder is no failure yet; the problem comes back from
        // the keep call as a result, not as an exception.
        cc::PicturesFolderKeeper keeper(lookup(c.variables));
        const cc::KeptPicture kept = keeper.keep(std::vector<unsigned char>{1, 2, 3}, aMoment());
        EXPECT_FALSE(kept.kept);
        // Only the start is compared, since the rest of the first message depends on the temporary
        // path.
        EXPECT_EQ(kept.problem.rfind(c.problemStart, 0), 0u) << kept.problem;
    }
}

}  // namespace
