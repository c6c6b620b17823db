#pragma once

#include <string>

namespace cc {

// Where an installed game keeps its data, from the folder of its executable.
inline constexpr const char* kInstalledDataFromExecutable = "../share/cookie-cottage";

// The game's data folder: `chosen` (--data) when set, else the first folder
// holding scenes/build.json of: the installed data beside `executableDir`,
// the working folder, `fallback` (the source tree of a build). `fallback`
// when none does, so that loading says what is missing.
[[nodiscard]] std::string findDataDirectory(const std::string& chosen,
                                            const std::string& executableDir,
                                            const std::string& fallback);

// Why the folder a player chose (--data) holds no game data, or empty when
// it does: its build list is missing, or the folder cannot be looked at (a
// name too long, a loop of links).
[[nodiscard]] std::string dataDirectoryProblem(const std::string& chosen);

}  // namespace cc
