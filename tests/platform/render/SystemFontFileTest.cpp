#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/FontFile.hpp"

namespace {

// fontconfig answers every question with some face: only the one asked for
// counts (fonts-quicksand, which tools/install-deps installs, has Light,
// Regular, Medium and Bold).
TEST(SystemFontFileTest, OnlyTheFamilyAndStyleAskedForAreTaken) {
    struct Case {
        std::string family, style, file;
    };
    const Case cases[] = {
        {"Quicksand", "Bold", "Quicksand-Bold.ttf"},
        {"quicksand", "bold", "Quicksand-Bold.ttf"},
        {"Quicksand", "Black", ""},
        {"No Such Family Anywhere", "Bold", ""},
    };
    for (const Case& c : cases) {
        const std::string found = cc::systemFontFile(c.family, c.style);
        EXPECT_EQ(std::filesystem::path(found).filename().string(), c.file)
            << c.family << " " << c.style << ": " << found;
        if (!found.empty()) EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
    }
}

TEST(SystemFontFileTest, TheGameTakesTheSystemsFaceBeforeItsDataFolder) {
    const std::string font = cc::gameFontFile(cc::DataDirectory("/nowhere"));
    EXPECT_EQ(font, cc::systemFontFile("Quicksand", "Bold"));
    EXPECT_EQ(font.rfind("/nowhere", 0), std::string::npos) << font;
}

}  // namespace
