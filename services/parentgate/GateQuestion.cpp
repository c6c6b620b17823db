#include "services/parentgate/GateQuestion.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/app/Random.hpp"

namespace game {

namespace {

constexpr std::array<std::string_view, 10> kOnes = {"",     "one", "two",   "three", "four",
                                                    "five", "six", "seven", "eight", "nine"};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

bool inRange(int n) {
    return n >= GateQuestion::kLowest && n <= GateQuestion::kHighest;
}

int swappedDigits(int n) {
    return (n % 10) * 10 + n / 10;
}

bool offered(const std::array<int, 4>& answers, std::size_t count, int n) {
    return std::find(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(count), n) !=
           answers.begin() + static_cast<std::ptrdiff_t>(count);
}

int drawNumber(cc::Random& random) {
    return random.range(GateQuestion::kLowest, GateQuestion::kHighest + 1);
}

}  // namespace

std::string numberInWords(int n) {
    if (!inRange(n)) return std::to_string(n);
    std::string words(kTens[static_cast<std::size_t>(n / 10)]);
    if (n % 10 != 0) words += "-" + std::string(kOnes[static_cast<std::size_t>(n % 10)]);
    return words;
}

std::string GateQuestion::text() const {
    return "Press the number " + numberInWords(number);
}

GateQuestion drawGateQuestion(cc::Random& random, int previous) {
    GateQuestion q;
    do q.number = drawNumber(random);
    while (q.number == previous);

    std::size_t count = 0;
    q.answers[count++] = q.number;
    const int swapped = swappedDigits(q.number);
    if (swapped != q.number && inRange(swapped)) q.answers[count++] = swapped;
    while (count < q.answers.size()) {
        const int n = drawNumber(random);
        if (!offered(q.answers, count, n)) q.answers[count++] = n;
    }
    // Shuffled in place (Fisher-Yates), with the game's own dice.
    for (std::size_t i = q.answers.size() - 1; i > 0; --i) {
        const auto j = static_cast<std::size_t>(random.range(0, static_cast<int>(i) + 1));
        std::swap(q.answers[i], q.answers[j]);
    }
    return q;
}

}  // namespace game
