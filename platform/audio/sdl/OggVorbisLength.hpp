#pragma once

#include <filesystem>
#include <string>

namespace cc {

// An Ogg Vorbis file's length in seconds from its pages alone: the sample
// rate in the first page, the sample count in the granule position of the
// last. Start-up reads every clip's length and decoding them would slow it.
// Returns -1, with `why`, when the file is no Ogg Vorbis stream or has no end.
[[nodiscard]] double oggVorbisSeconds(const std::filesystem::path& file, std::string& why);

}  // namespace cc
