#pragma once

#include <string>

namespace cc {

class DataDirectory;

// Where the build puts the generated sounds: `sounds/` next to the
// executable, or `sounds` in the working directory when SDL cannot tell
// where the executable is.
[[nodiscard]] std::string defaultSoundsDirectory();

// The data directory's `sounds/` where it has one (an installed game), else
// the build's, next to the executable.
[[nodiscard]] std::string soundsDirectory(const DataDirectory& data);

}  // namespace cc
