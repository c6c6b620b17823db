/*
 * Keeps the typed digits as text and turns them into a number only on request, so a leading zero
 * takes up room: "07" is full and reads 7.
 */
#include "services/parentgate/GateEntry.hpp"

namespace game {

bool GateEntry::type(int digit) {
    if (digit < 0 || digit > 9 || m_digits.size() >= kMaxDigits) return false;
    m_digits += static_cast<char>('0' + digit);
    return true;
}

bool GateEntry::erase() {
    if (m_digits.empty()) return false;
    m_digits.pop_back();
    return true;
}

std::optional<int> GateEntry::number() const {
    if (m_digits.empty()) return std::nullopt;
    int n = 0;
    for (char c : m_digits) n = n * 10 + (c - '0');
    return n;
}

}  // namespace game
