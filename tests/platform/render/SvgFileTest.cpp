#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/SvgFile.hpp"

namespace {

// The budget keeps a wide margin over the art the game ships: a fifth of
// each limit, so that new art does not come near the point of refusal.
TEST(SvgFile, EveryShippedSpriteIsFarWithinTheBudget) {
    namespace fs = std::filesystem;
    int sprites = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(CC_SOURCE_DIR) + "/assets")) {
        if (entry.path().extension() != ".svg") continue;
        ++sprites;
        const std::string path = entry.path().string();
        const cc::SvgFileText file = cc::readSvgFile(path);
        ASSERT_EQ(file.problem, "") << path;
        const cc::SvgComplexity c = cc::measureSvg(file.text);
        EXPECT_LE(file.text.size(), cc::SvgBudget::kMaxBytes / 5) << path;
        EXPECT_LE(c.elements, cc::SvgBudget::kMaxElements / 5) << path;
        EXPECT_LE(c.numbers, cc::SvgBudget::kMaxNumbers / 5) << path;
        EXPECT_EQ(cc::svgOverBudget(file.text, path), "") << path;
    }
    EXPECT_GT(sprites, 50);
}

}  // namespace
