#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/sdl/SdlPtr.hpp"
#include "tests/support/RunGame.hpp"

namespace {

namespace fs = std::filesystem;
using cc::SurfacePtr;
using cc::test::runGame;
using cc::test::RunResult;

// A folder of the test's own, for the pictures and the script.
class CameraRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("cc-camera-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The decoration stage to its end dialog (its screenshots left out), then `after`.
    RunResult play(const std::string& after, const fs::path& pictures) {
        const fs::path script = m_dir / "script.txt";
        std::ofstream out(script);
        std::istringstream in(
            cc::test::slurp(std::string(CC_SOURCE_DIR) + "/tests/playthrough/decor.txt"));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("# The end dialog's rate button", 0) == 0) break;
            if (line.rfind("screenshot ", 0) != 0) out << line << '\n';
        }
        out << after;
        out.close();
        return runGame("--headless --mute --seed 1 --scene 7 --script '" + script.string() + "'",
                       "XDG_PICTURES_DIR='" + pictures.string() + "'");
    }

    fs::path m_dir;
};

std::vector<std::string> keptFiles(const std::string& out) {
    const std::string start = "camera: kept as ";
    std::vector<std::string> files;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) files.push_back(line.substr(start.size()));
    return files;
}

SurfacePtr loadRgba(const fs::path& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) return {};
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

bool sameRows(const SDL_Surface& part, const SDL_Surface& whole, int x, int y) {
    const auto* p = static_cast<const unsigned char*>(part.pixels);
    const auto* w = static_cast<const unsigned char*>(whole.pixels);
    for (int row = 0; row < part.h; ++row)
        if (std::memcmp(p + row * part.pitch, w + (y + row) * whole.pitch + x * 4,
                        static_cast<std::size_t>(part.w) * 4) != 0)
            return false;
    return true;
}

struct Rgb {
    int r, g, b;
};

Rgb pixel(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const unsigned char*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// Where the picture sits in the screenshot, centred across as the world is; -1: nowhere.
int rowWhereFound(const SDL_Surface& picture, const SDL_Surface& screen) {
    const int x = (screen.w - picture.w) / 2;
    if (x < 0 || picture.h > screen.h) return -1;
    for (int y = 0; y + picture.h <= screen.h; ++y)
        if (sameRows(picture, screen, x, y)) return y;
    return -1;
}

// Two presses, two files; the first is, pixel for pixel, the world of the
// frame after the press as the runner draws it (the flash only starts after
// it), and the dialog is not in it.
TEST_F(CameraRun, EachPressSavesTheWorldAsShownWithoutTheDialog) {
    const fs::path pictures = m_dir / "pictures";
    const auto shot = [this](const char* name) {
        return "screenshot " + (m_dir / name).string() + "\n";
    };
    const RunResult r = play(shot("dialog.png") + "tap @CameraBtn\nwait 0\n" + shot("screen.png") +
                                 "until \"camera: the picture is kept\" 1\nwait 0.1\n" +
                                 shot("flash.png") + "wait 0.5\n" + shot("back.png") +
                                 "tap @CameraBtn\n"
                                 "until \"camera: the picture is kept\" 1\n"
                                 "wait 0.5\n",
                             pictures);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> kept = keptFiles(r.out);
    ASSERT_EQ(kept.size(), 2u) << r.out;
    EXPECT_NE(kept[0], kept[1]);
    for (const std::string& file : kept) {
        EXPECT_EQ(fs::path(file).parent_path(), pictures / "Cookie Cottage");
        EXPECT_EQ(fs::path(file).filename().string().rfind("Cookie Cottage 20", 0), 0u) << file;
        EXPECT_EQ(fs::path(file).extension(), ".png");
        EXPECT_TRUE(loadRgba(file)) << file << ": " << IMG_GetError();
    }

    const SurfacePtr picture = loadRgba(kept[0]);
    const SurfacePtr screen = loadRgba(m_dir / "screen.png");
    const SurfacePtr dialog = loadRgba(m_dir / "dialog.png");
    ASSERT_TRUE(picture && screen && dialog);
    // The world at 3:2, less than the screen: the banner is not in it.
    EXPECT_EQ(picture->w * 2, picture->h * 3);
    EXPECT_LT(picture->h, screen->h);
    const int top = rowWhereFound(*picture, *screen);
    ASSERT_GE(top, 0) << "the picture is not the screen's world";
    // The middle of the play-again button (5.6, 2.5 in the world of 15 x 10):
    // its orange in the dialog's screenshot, the kitchen's cream wall in the picture.
    const int x = static_cast<int>((5.6 + 7.5) / 15 * picture->w);
    const int y = static_cast<int>((5 - 2.5) / 10 * picture->h);
    const Rgb button = pixel(*dialog, (dialog->w - picture->w) / 2 + x, top + y);
    EXPECT_TRUE(button.r > 200 && button.b < 120) << button.r << "," << button.g << "," << button.b;
    const Rgb wall = pixel(*picture, x, y);
    EXPECT_GT(wall.b, 150) << "the dialog is in the picture: " << wall.r << "," << wall.g << ","
                           << wall.b;
    // A tenth of a second on, the dialog is back under a white flash; half a
    // second later the flash is gone.
    const SurfacePtr flash = loadRgba(m_dir / "flash.png");
    const SurfacePtr back = loadRgba(m_dir / "back.png");
    ASSERT_TRUE(flash && back);
    const Rgb flashed = pixel(*flash, (flash->w - picture->w) / 2 + x, top + y);
    EXPECT_GT(flashed.b, 150) << "no flash: " << flashed.r << "," << flashed.g << "," << flashed.b;
    const Rgb shown = pixel(*back, (back->w - picture->w) / 2 + x, top + y);
    EXPECT_TRUE(shown.r > 200 && shown.b < 120)
        << "the dialog is not back: " << shown.r << "," << shown.g << "," << shown.b;
}

// A folder that cannot be made: one clear error line, and the dialog's
// buttons still work (home, through the loading screen, to the menu).
TEST_F(CameraRun, AnUnwritableFolderIsOneErrorLineAndTheGameGoesOn) {
    const fs::path notAFolder = m_dir / "a-file";
    std::ofstream(notAFolder) << "not a folder";
    const RunResult r = play(
        "tap @CameraBtn\nwait 1\n" +
            cc::test::slurp(std::string(CC_SOURCE_DIR) + "/tests/playthrough/home-after-ad.txt"),
        notAFolder / "pictures");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(keptFiles(r.out).size(), 0u);
    std::istringstream err(r.err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("error: camera: the picture was not kept: cannot make the folder ", 0),
              0u)
        << lines[0];
    EXPECT_NE(lines[0].find(notAFolder.string()), std::string::npos) << lines[0];
}

}  // namespace
