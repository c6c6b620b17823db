/*
 * Collects SVG paths in sorted order and draws them onto one near-square grid. A path's position
 * in the list gives both its cell and the number stamped there, so a printed list can be matched
 * to the picture. A file that cannot be drawn still keeps its cell, and the rest go on.
 */
#include "tools/svg-preview/ContactSheet.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "tools/svg-preview/DigitStamp.hpp"

namespace svgpreview {

std::vector<std::string> svgFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path().string());
    // Directory iteration comes in no set order; sorting keeps the cell numbers the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> svgFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

void fillChecker(SDL_Surface* sheet, SDL_Rect cell) {
    const int square = std::max(8, cell.w / 16);
    const Uint32 light = SDL_MapRGBA(sheet->format, 236, 236, 236, 255);
    const Uint32 dark = SDL_MapRGBA(sheet->format, 200, 200, 200, 255);
    for (int y = 0; y < cell.h; y += square)
        for (int x = 0; x < cell.w; x += square) {
            SDL_Rect r{cell.x + x, cell.y + y, std::min(square, cell.w - x),
                       std::min(square, cell.h - y)};
            // x and y are multiples of square, so the division gives column plus row, and its
            // parity alternates the shades both ways.
            SDL_FillRect(sheet, &r, ((x + y) / square) % 2 ? dark : light);
        }
}

}  // namespace

Surface contactSheet(const std::vector<std::string>& files, int cell,
                     std::vector<std::string>& failures) {
    if (files.empty()) throw std::runtime_error("no SVG files to put on a sheet");
    const int count = static_cast<int>(files.size());
    // Ten files give 4 columns, as the root 3.16 is rounded up, and (10 + 3) / 4 = 3 rows, the
    // last one part filled.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const int gap = 4;
    Surface sheet = makeCanvas(columns * (cell + gap) + gap, rows * (cell + gap) + gap);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 90, 90, 90, 255));
    const int inner = cell - cell / 10;  // a margin so outlines are not cut by the cell edge
    for (int i = 0; i < count; ++i) {
        SDL_Rect box{gap + (i % columns) * (cell + gap), gap + (i / columns) * (cell + gap), cell,
                     cell};
        fillChecker(sheet.get(), box);
        try {
            Surface image = rasterise(files[static_cast<std::size_t>(i)], inner, inner);
            // The aspect is kept, so the image may fall short of the inner square one way: 180 x
            // 90 in a cell of 200 sits 10 in and 55 down.
            SDL_Rect at{box.x + (cell - image->w) / 2, box.y + (cell - image->h) / 2, image->w,
                        image->h};
            SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(image.get(), nullptr, sheet.get(), &at);
        } catch (const std::exception& e) {
            SDL_FillRect(sheet.get(), &box, SDL_MapRGBA(sheet->format, 220, 40, 40, 255));
            failures.push_back(e.what());
        }
        // Outside the try, so a red cell carries its number too.
        stampNumber(sheet.get(), i, box.x + 6, box.y + 6, 3,
                    SDL_MapRGBA(sheet->format, 0, 0, 0, 255));
    }
    return sheet;
}

}  // namespace svgpreview
