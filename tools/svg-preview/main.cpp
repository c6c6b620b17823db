// svg-preview: looks at sprites the way the game's rasteriser draws them.
//   svg-preview FILE.svg OUT.png [WIDTH]     one sprite (natural width by default)
//   svg-preview --sheet FOLDER OUT.png [CELL]  every sprite of the folder on a grid
//   svg-preview --digests FOLDER [SIDE...]     a digest of the pixels of every sprite under the
//                                              folder, at its natural size and fitted into each
//                                              SIDE x SIDE square, one line each
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "tools/svg-preview/ContactSheet.hpp"
#include "tools/svg-preview/PixelDigest.hpp"
#include "tools/svg-preview/SvgRaster.hpp"

namespace {

// Returns 2, so a wrong command line can be told from a failed sprite or write, which ends in 1.
int usage() {
    std::fprintf(stderr,
                 "usage: svg-preview FILE.svg OUT.png [WIDTH]\n"
                 "       svg-preview --sheet FOLDER OUT.png [CELL]\n"
                 "       svg-preview --digests FOLDER [SIDE...]\n");
    return 2;
}

// strtol stops at the first character it cannot use, so 12px leaves `end` on the p and is refused;
// an empty text gives 0 and fails the range check.
int positive(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value <= 0 || value > 8192)
        throw std::runtime_error(std::string("expected a size from 1 to 8192, got \"") + text +
                                 "\"");
    return static_cast<int>(value);
}

int digests(const std::string& folder, const std::vector<std::string>& sideArgs) {
    // Side 0 asks rasterise for the natural size and comes first, so the arguments 64 128 give
    // three lines a sprite.
    std::vector<int> sides{0};
    for (const auto& a : sideArgs) sides.push_back(positive(a.c_str()));
    const auto files = svgpreview::svgFilesUnder(folder);
    if (files.empty()) throw std::runtime_error("no SVG files under " + folder);
    bool failed = false;
    for (const auto& file : files)
        for (const int side : sides) {
            // Caught for each raster, so one bad sprite costs only its own lines and the rest are
            // still printed; the exit status is 1 all the same.
            try {
                auto image = svgpreview::rasterise(file, side, side);
                std::printf("%016" PRIx64 " %dx%d %s\n", svgpreview::pixelDigest(*image), image->w,
                            image->h, file.c_str());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "error: %s\n", e.what());
                failed = true;
            }
        }
    return failed ? 1 : 0;
}

int run(const std::vector<std::string>& args) {
    if (args.size() >= 2 && args[0] == "--digests")
        return digests(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() >= 3 && args[0] == "--sheet") {
        if (args.size() > 4) return usage();
        const int cell = args.size() == 4 ? positive(args[3].c_str()) : 200;
        const auto files = svgpreview::svgFilesIn(args[1]);
        std::vector<std::string> failures;
        auto sheet = svgpreview::contactSheet(files, cell, failures);
        // The same order as the cells, so each number here is the one stamped on the sheet.
        for (std::size_t i = 0; i < files.size(); ++i) std::printf("%zu %s\n", i, files[i].c_str());
        // Saved before the failures are reported, so a sheet with red cells is still written
        // though the status is 1.
        svgpreview::savePng(sheet.get(), args[2]);
        for (const auto& f : failures) std::fprintf(stderr, "error: %s\n", f.c_str());
        return failures.empty() ? 0 : 1;
    }
    // A first argument starting with -- is refused here, so --sheet with only a folder shows the
    // usage instead of being drawn as a file.
    if (args.size() < 2 || args.size() > 3 || args[0].rfind("--", 0) == 0) return usage();
    const int width = args.size() == 3 ? positive(args[2].c_str()) : 0;
    auto image = svgpreview::rasterise(args[0], width, 0);
    svgpreview::savePng(image.get(), args[1]);
    std::printf("%s: %dx%d\n", args[1].c_str(), image->w, image->h);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // No subsystem is asked for: drawing into surfaces in memory needs no window.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "error: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // Keeps its 1 if run throws before giving a status.
    int status = 1;
    try {
        status = run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    }
    // Reached after an exception too; the surfaces were owned inside run, so they are already
    // freed before SDL shuts down.
    IMG_Quit();
    SDL_Quit();
    return status;
}
