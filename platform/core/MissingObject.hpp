#pragma once

#include <stdexcept>
#include <string>

namespace cc {

// Raised by a lookup that finds nothing. The engine catches it where it calls
// into game code, logs one line and lets the rest of the game go on.
class MissingObject : public std::runtime_error {
public:
    explicit MissingObject(const std::string& what) : std::runtime_error(what) {}

    static MissingObject named(const std::string& name) {
        return MissingObject("no active object named \"" + name + "\"");
    }
    static MissingObject component(const std::string& type, const std::string& objectName) {
        return MissingObject("no " + type + " on \"" + objectName + "\"");
    }
};

}  // namespace cc
