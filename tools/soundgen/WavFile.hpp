#pragma once

#include <string>

#include "tools/soundgen/Signal.hpp"

namespace soundgen {

// Writes 16-bit PCM stereo at kRate. Returns false (with `error`) when the file cannot be written.
[[nodiscard]] bool writeWav(const std::string& path, const Stereo& sound, std::string& error);

}  // namespace soundgen
