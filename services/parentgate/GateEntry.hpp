#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace game {

// The digits typed on the parent gate's pad, at most as many as an answer
// has: a key pressed beyond them changes nothing, so a held or mashed key
// cannot run the number past two digits.
class GateEntry {
public:
    static constexpr std::size_t kMaxDigits = 2;

    // False when the entry is full or `digit` is not 0 to 9.
    bool type(int digit);
    // Takes back the last digit; false when there is none.
    bool erase();
    void clear() { m_digits.clear(); }

    [[nodiscard]] const std::string& digits() const { return m_digits; }
    [[nodiscard]] bool empty() const { return m_digits.empty(); }
    // The number typed; nullopt when nothing is.
    [[nodiscard]] std::optional<int> number() const;

private:
    std::string m_digits;
};

}  // namespace game
