#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace cc {

// A point a script command aims at: a scene object by name (looked up when
// the command runs) or world coordinates.
struct ScriptTarget {
    std::string objectName;  // empty: use `world`
    Vec2 world;
};

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Scrub,
        KeyBack,
        Until,
        Expect,
        Audio,
        Screenshot
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;  // the line as written, for messages
    ScriptTarget a, b;
    double seconds = 0;
    Vec2 delta;
    std::string argument;  // the quoted LINE, the FILE, or the sound group ("music", "sounds")
    bool on = false;       // audio: the switch state expected
};

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

// The script named cannot be read at all: a bad --script, not a bad script.
class ScriptUnreadable : public ScriptError {
public:
    using ScriptError::ScriptError;
};

// Parses a runner script; errors read `script:LINE: what is wrong`.
[[nodiscard]] std::vector<ScriptCommand> parseScript(const std::string& text,
                                                     const std::string& scriptName);
// Reads and parses the script at `path`; ScriptUnreadable reads `path: why`.
[[nodiscard]] std::vector<ScriptCommand> loadScript(const std::string& path);

}  // namespace cc
