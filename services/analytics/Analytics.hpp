#pragma once

#include <string>

namespace cc {
class Engine;
}

namespace game {

// The one door to the analytics SDK: each call is one event, sent at once.
class Analytics {
public:
    static void LogLevelStart(const std::string& SceneSequnce);
    static void LogGamePlay(const std::string& SceneSequnce);
    static void LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value);
    static void initialize(bool val);
};

}  // namespace game
