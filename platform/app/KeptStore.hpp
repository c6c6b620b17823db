#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cc {

// The two texts the game keeps between launches.
enum class Kept { Settings, Progress };

// Why a kept text could not be read or written, naming where it is kept.
class KeptStoreError : public std::runtime_error {
public:
    explicit KeptStoreError(const std::string& what) : std::runtime_error(what) {}
};

// Where the game keeps what it remembers: files on the desktop, the page's
// own storage in a browser.
class KeptStore {
public:
    KeptStore() = default;
    virtual ~KeptStore() = default;
    KeptStore(const KeptStore&) = delete;
    KeptStore& operator=(const KeptStore&) = delete;

    // Nothing when no text is kept yet. Throws KeptStoreError.
    [[nodiscard]] virtual std::optional<std::string> read(Kept what) = 0;
    // Replaces the kept text whole or not at all. Throws KeptStoreError.
    virtual void write(Kept what, std::string_view text) = 0;
    // For the log: the file or the storage key.
    [[nodiscard]] virtual std::string place(Kept what) const = 0;
};

// The form of this build, from the environment only. Throws KeptStoreError
// when it has nowhere to keep anything (no home folder).
[[nodiscard]] std::unique_ptr<KeptStore> makeKeptStore();

}  // namespace cc
