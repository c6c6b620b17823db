#pragma once

#include <string>

namespace cc {

// Where the build puts the generated sounds: `sounds/` next to the
// executable, or `sounds` in the working directory when SDL cannot tell
// where the executable is.
[[nodiscard]] std::string defaultSoundsDirectory();

}  // namespace cc
