#pragma once

#include "platform/app/KeptStore.hpp"

namespace cc {

// The page's store: the browser's local storage of the page's origin, one
// key a text (setting a key replaces it whole). A browser that refuses the
// storage (private windows, a full quota) makes it a store that cannot be
// read or written, each a line of the log.
class PageStorage final : public KeptStore {
public:
    [[nodiscard]] std::optional<std::string> read(Kept what) override;
    void write(Kept what, std::string_view text) override;
    [[nodiscard]] std::string place(Kept what) const override;
};

}  // namespace cc
