/*
 * Chooses the text's font file; an empty system lookup selects the data folder's.
 */
#include "platform/render/FontFile.hpp"

namespace cc {

std::string gameFontFile(const DataDirectory& data) {
    std::string system = systemFontFile("Quicksand", "Bold");
    return system.empty() ? data.font() : system;
}

}  // namespace cc
