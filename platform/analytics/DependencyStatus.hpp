/*
 * Defines the results of a dependency check and gives each a lower-case phrase.
 */
#pragma once

#include <string_view>

namespace cc::analytics {

// What the SDK's dependency check found. Only Available lets analytics run.
enum class DependencyStatus { Available, Missing, UpdateRequired, Updating, Disabled };

[[nodiscard]] constexpr std::string_view toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::Missing:
            return "missing";
        case DependencyStatus::UpdateRequired:
            return "update required";
        case DependencyStatus::Updating:
            return "updating";
        case DependencyStatus::Disabled:
            return "disabled";
    }
    // Reached only by a value outside the enumeration, such as a cast integer. Without a default
    // case, compilers can warn about an enumerator the switch misses.
    return "unknown";
}

}  // namespace cc::analytics
