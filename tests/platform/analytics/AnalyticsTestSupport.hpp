#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/analytics/StandInSdk.hpp"

namespace cc::analytics {

// Test output names the status, not its bytes.
inline void PrintTo(DependencyStatus status, std::ostream* out) {
    *out << toString(status);
}

}  // namespace cc::analytics

namespace cc::analytics::testing {

// Settings by assignment: designated initialisers that leave members out warn under -Wextra.
inline StandInSettings finding(DependencyStatus status) {
    StandInSettings s;
    s.dependencyStatus = status;
    return s;
}
inline StandInSettings holdingChecks() {
    StandInSettings s;
    s.holdChecks = true;
    return s;
}
inline StandInSettings writingTo(const std::string& path) {
    StandInSettings s;
    s.eventFile = path;
    return s;
}

// "update required" names its case UpdateRequired.
inline std::string statusName(const ::testing::TestParamInfo<DependencyStatus>& info) {
    std::string name;
    bool upper = true;
    for (char c : toString(info.param)) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return name;
}

}  // namespace cc::analytics::testing
