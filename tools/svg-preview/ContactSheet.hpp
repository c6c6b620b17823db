#pragma once

#include <string>
#include <vector>

#include "tools/svg-preview/SvgRaster.hpp"

namespace svgpreview {

// The SVG files of a folder, sorted by name: the order of the sheet's cells.
[[nodiscard]] std::vector<std::string> svgFilesIn(const std::string& folder);

// The SVG files of a folder and of every folder inside it, sorted by path.
[[nodiscard]] std::vector<std::string> svgFilesUnder(const std::string& folder);

// A grid of square cells, row by row, each sprite fitted into its cell over
// a checkerboard (so translucent parts show) and stamped with its index.
// A file that fails leaves its cell red and is reported in `failures`.
[[nodiscard]] Surface contactSheet(const std::vector<std::string>& files, int cell,
                                   std::vector<std::string>& failures);

}  // namespace svgpreview
