#pragma once

#include <string>

#include "platform/core/DataDirectory.hpp"

namespace cc {

// The file of the system's face of this family and style, or empty when the
// system has no such face. Defined by the form: a page has no system fonts.
[[nodiscard]] std::string systemFontFile(const std::string& family, const std::string& style);

// The text's font: the system's where it has one (an installed game takes
// Debian's), else the copy the build put in the data folder.
[[nodiscard]] std::string gameFontFile(const DataDirectory& data);

}  // namespace cc
