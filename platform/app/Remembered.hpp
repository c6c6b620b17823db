#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app/KeptStore.hpp"

namespace cc {

class Log;

// The player's choices that outlive a launch.
struct KeptSettings {
    bool musicOn = true;
    bool soundsOn = true;
    bool fullscreen = false;
    bool operator==(const KeptSettings&) const = default;
};

// What the game remembers between launches: the settings and the name of
// the stage scene a child reached. Read once, when made; a text that is
// missing or cannot be taken is one log line and the defaults, and is
// written whole at the next change. Without a store nothing is read or
// written (tests, --fresh).
class Remembered {
public:
    Remembered() = default;
    Remembered(std::unique_ptr<KeptStore> store, Log& log);

    [[nodiscard]] const KeptSettings& settings() const { return m_settings; }
    void keepSettings(const KeptSettings& settings);

    [[nodiscard]] const std::optional<std::string>& reachedStage() const { return m_reachedStage; }
    // Nothing: no stage to continue (the game was played to its end).
    void keepReachedStage(std::optional<std::string> scene);

private:
    void write(Kept what, const std::string& text);

    std::unique_ptr<KeptStore> m_store;
    Log* m_log = nullptr;
    KeptSettings m_settings;
    std::optional<std::string> m_reachedStage;
    // A text that could not be taken is rewritten at the next change even if
    // the change gives back the defaults.
    bool m_settingsWritten = false;
    bool m_progressWritten = false;
};

// The texts as kept, and read back; a text that cannot be taken throws
// KeptStoreError saying why.
[[nodiscard]] std::string settingsText(const KeptSettings& settings);
[[nodiscard]] KeptSettings parseSettings(const std::string& text);
[[nodiscard]] std::string progressText(const std::optional<std::string>& scene);
[[nodiscard]] std::optional<std::string> parseProgress(const std::string& text);

}  // namespace cc
