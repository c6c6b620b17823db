/*
 * Draws a two-digit number that differs from the last one and spells it out for the prompt. The
 * two word tables are indexed by value, which holds because numberInWords() first sends back as
 * digits every number outside 10 to 99.
 */
#include "services/parentgate/GateQuestion.hpp"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/app/Random.hpp"

namespace game {

namespace {

constexpr std::array<std::string_view, 20> kUnderTwenty = {
    "",         "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

std::string numberInWords(int n) {
    if (n < GateQuestion::kLowest || n > GateQuestion::kHighest) return std::to_string(n);
    if (n < 20) return std::string(kUnderTwenty[static_cast<std::size_t>(n)]);
    std::string words(kTens[static_cast<std::size_t>(n / 10)]);
    // 52 gives "fifty" and then "-two"; 40 has no units and stays "forty".
    if (n % 10 != 0) words += "-" + std::string(kUnderTwenty[static_cast<std::size_t>(n % 10)]);
    return words;
}

std::string GateQuestion::text() const {
    return "Type the number " + numberInWords(number);
}

GateQuestion drawGateQuestion(cc::Random& random, int previous) {
    GateQuestion q;
    // The upper bound is one past the highest, so 99 can be drawn; a previous of 0 never forces a
    // redraw.
    do q.number = random.range(GateQuestion::kLowest, GateQuestion::kHighest + 1);
    while (q.number == previous);
    return q;
}

}  // namespace game
