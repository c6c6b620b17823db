#pragma once

#include <string>

namespace cc {

class Log;
class SilentAudioBackend;

// Gives the silent back end the real length of every `<name>.ogg` (Ogg
// Vorbis, what the build makes) and `<name>.wav` in the directory, so that a
// headless run waits for a sound exactly as long as a device would play it.
// A file that cannot be read logs one error line and keeps the default
// length. Returns how many lengths were set.
// After this a clip without a length logs, when first played, the line the
// mixer gives for a missing file.
int learnClipLengths(SilentAudioBackend& silent, const std::string& soundsDir, Log& log);

// The file of a clip: scene files may name it with its extension, or
// without, which is `<clip>.ogg`, or `<clip>.wav` where there is no Ogg.
[[nodiscard]] std::string clipFile(const std::string& soundsDir, const std::string& clip);

}  // namespace cc
