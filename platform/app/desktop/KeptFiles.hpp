#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/KeptStore.hpp"

namespace cc {

// The desktop's store: settings.json in the game's folder of the user's
// configuration, progress.json in its folder of the user's state. Each
// write goes to a temporary file beside the kept one, reaches the disk and
// is then renamed over it, so a crash leaves the old text or the new one.
class KeptFiles final : public KeptStore {
public:
    struct Folders {
        std::filesystem::path config;  // e.g. ~/.config/cookie-cottage
        std::filesystem::path state;   // e.g. ~/.local/state/cookie-cottage
    };
    explicit KeptFiles(Folders folders) : m_folders(std::move(folders)) {}

    // From XDG_CONFIG_HOME and XDG_STATE_HOME, or HOME's ~/.config and
    // ~/.local/state where those are unset or not absolute; nothing without either.
    [[nodiscard]] static std::optional<Folders> fromEnvironment();

    [[nodiscard]] std::optional<std::string> read(Kept what) override;
    void write(Kept what, std::string_view text) override;
    [[nodiscard]] std::string place(Kept what) const override { return file(what).string(); }

private:
    [[nodiscard]] std::filesystem::path file(Kept what) const;

    Folders m_folders;
};

}  // namespace cc
