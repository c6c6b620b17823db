#pragma once

#include <string>
#include <variant>

namespace cc::analytics {

// One analytics event: a name and exactly one parameter, text or number.
// Deliberately nothing else: no device or player identifier, no session, no
// time stamp. What is sent is what the game chose to say, and no more.
struct Event {
    std::string name;
    std::string parameter;
    std::variant<std::string, double> value;

    friend bool operator==(const Event&, const Event&) = default;
};

// `level_start {level: "Menu"}`, `GameExitted {DecoreSceen: 1}`: the log's form.
[[nodiscard]] std::string describe(const Event& event);

}  // namespace cc::analytics
