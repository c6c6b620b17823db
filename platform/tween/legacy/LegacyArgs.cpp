/*
 * Tests the variant's types in turn; whatever is neither number nor vector is a word.
 */
#include "platform/tween/legacy/LegacyArgs.hpp"

namespace cc {

std::string_view LegacyValue::kind() const {
    if (number()) return "a number";
    if (vector()) return "a vector";
    return "a word";
}

}  // namespace cc
