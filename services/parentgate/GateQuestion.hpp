#pragma once

#include <string>

namespace cc {
class Random;
}

namespace game {

// The parent gate's question: a number written in words ("fifty-two"), which
// a reading adult types on the pad and a pre-reader does not. Any two-digit
// number may come up, so a guessed number passes one time in ninety.
struct GateQuestion {
    static constexpr int kLowest = 10, kHighest = 99;

    int number = 0;

    [[nodiscard]] std::string text() const;
};

// A fresh question: never the number of `previous` (0 for none).
[[nodiscard]] GateQuestion drawGateQuestion(cc::Random& random, int previous);

// 10 to 99 in words, hyphenated ("fifty-two", "forty", "thirteen"); other
// numbers as digits.
[[nodiscard]] std::string numberInWords(int n);

}  // namespace game
