#pragma once

#include <array>
#include <string>

namespace cc {
class Random;
}

namespace game {

// The parent gate's question: a number written in words ("fifty-two"), which
// a reading adult finds among four numerals and a pre-reader does not.
struct GateQuestion {
    static constexpr int kLowest = 21, kHighest = 99;

    int number = 0;
    // The numerals offered, in the order shown; exactly one is `number`.
    std::array<int, 4> answers{};

    [[nodiscard]] std::string text() const;
};

// A fresh question: never the number of `previous` (0 for none). The numerals
// besides the right one are distinct, and one of them is the right one with
// its digits swapped where that is another number of the range, so that a
// child who knows the digits does not pass by them alone.
[[nodiscard]] GateQuestion drawGateQuestion(cc::Random& random, int previous);

// 21 to 99 in words, hyphenated ("fifty-two", "forty"); other numbers as digits.
[[nodiscard]] std::string numberInWords(int n);

}  // namespace game
