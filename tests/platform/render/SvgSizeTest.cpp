/*
 * Checks how a picture's size is read from the text of an SVG and turned into sprite units. The
 * first test runs a table of opening tags through the parser and compares pixel sizes, expecting
 * no value where no size can be told. The second writes real files to a temporary directory,
 * points a sprite catalogue at it and checks the sizes it gives, including the fallback for
 * pictures without a readable size.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/render/SpriteCatalog.hpp"
#include "platform/render/SvgSize.hpp"

namespace {

struct SizeCase {
    const char* what;
    const char* head;
    // Empty when the text must give no size at all.
    std::optional<cc::Vec2> pixels;
};

// Lengths become pixels at 96 to the inch: 72pt is one inch and gives 96, and so does 25.4mm.
// Width and height count only as a pair, so when one is missing, zero or a percentage, the size
// comes from the last two viewBox numbers instead. For example, width 50 without a height and a
// viewBox of 0 0 300 200 gives 300 by 200, not 50 by 200.
const SizeCase kCases[] = {
    {"double quotes", R"(<svg width="128" height="64">)", cc::Vec2{128, 64}},
    {"single quotes", "<svg width='128' height='64'>", cc::Vec2{128, 64}},
    {"mixed quotes, spaces around =", "<svg width = '128' height=\"64\">", cc::Vec2{128, 64}},
    {"pixels", R"(<svg width="128px" height="64px">)", cc::Vec2{128, 64}},
    {"a fraction and an exponent", R"(<svg width="12.5" height="1e2">)", cc::Vec2{12.5f, 100}},
    {"points", R"(<svg width="72pt" height="36pt">)", cc::Vec2{96, 48}},
    {"inches and millimetres", R"(<svg width="1in" height="25.4mm">)", cc::Vec2{96, 96}},
    {"em at a 16 pixel font", R"(<svg width="2em" height="1EM">)", cc::Vec2{32, 16}},
    {"a percentage falls back to the viewBox",
     R"(<svg width="100%" height="100%" viewBox="0 0 300 200">)", cc::Vec2{300, 200}},
    {"one size missing falls back to the viewBox", R"(<svg width="50" viewBox="0 0 300 200">)",
     cc::Vec2{300, 200}},
    {"a viewBox with commas and an offset", R"(<svg viewBox="-10,-20, 30.5,40">)",
     cc::Vec2{30.5f, 40}},
    {"a viewBox in single quotes", "<svg viewBox='0 0 64 32'>", cc::Vec2{64, 32}},
    {"a zero size falls back to the viewBox", R"(<svg width="0" height="10" viewBox="0 0 8 9">)",
     cc::Vec2{8, 9}},
    {"other attributes ending in width are not the width",
     R"(<svg stroke-width="3" data-height="9" width="40" height="20">)", cc::Vec2{40, 20}},
    {"a '>' inside a value does not end the tag", R"(<svg data-x="a>b" width="40" height="20">)",
     cc::Vec2{40, 20}},
    {"only the root element counts",
     R"(<svg viewBox="0 0 10 10"><rect width="500" height="500"/></svg>)", cc::Vec2{10, 10}},
    {"a prologue, a doctype and a comment come first",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<!-- <svg width='1' height='1'> -->\n"
     "<svg\n  width=\"30\"\n  height=\"20\">",
     cc::Vec2{30, 20}},
    {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
    {"a unit the picture cannot be sized by, no viewBox", R"(<svg width="10vw" height="10vh">)",
     std::nullopt},
    {"a viewBox short of numbers", R"(<svg viewBox="0 0 10">)", std::nullopt},
    {"not an svg element", R"(<svgx width="10" height="10">)", std::nullopt},
    {"a value cut off by the end of the text", R"(<svg width="10" height="1)", std::nullopt},
    {"no element", "just text", std::nullopt},
};

TEST(SvgSize, ReadsTheRootElementsSize) {
    for (const SizeCase& c : kCases) {
        const std::optional<cc::Vec2> read = cc::svgPixelSize(c.head);
        // ASSERT ends the test on a mismatch, since reading the value of an empty optional below
        // would be undefined.
        ASSERT_EQ(read.has_value(), c.pixels.has_value()) << c.what;
        if (!read) continue;
        EXPECT_NEAR(read->x, c.pixels->x, 1e-3) << c.what;
        EXPECT_NEAR(read->y, c.pixels->y, 1e-3) << c.what;
    }
}

TEST(SvgSize, SpriteSizesAreInUnitsOfAHundredPixelsAndUnreadableOnesOneSquare) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("cc-svg-size-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the catalogue looks for it.
    std::ofstream(dir / "single.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='128' "
                                         "height='64'><rect width='5' height='5'/></svg>";
    std::ofstream(dir / "sizeless.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    cc::SpriteCatalog catalog;
    catalog.setDirectory(dir.string());
    // 128 pixels at 100 to the unit give 1.28. The sizeless file exists but tells no size, and
    // missing has no file; both come out as one unit square.
    const struct {
        const char* sprite;
        cc::Vec2 units;
    } cases[] = {{"single", {1.28f, 0.64f}}, {"sizeless", {1, 1}}, {"missing", {1, 1}}};
    for (const auto& c : cases) {
        const cc::Vec2 size = catalog.naturalSize(cc::Sprite{c.sprite});
        // EXPECT does not stop the test, so the directory is still removed after a failed
        // comparison.
        EXPECT_FLOAT_EQ(size.x, c.units.x) << c.sprite;
        EXPECT_FLOAT_EQ(size.y, c.units.y) << c.sprite;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
