/*
 * Renders an event as one line of text, with double quotes round a text value and none round a
 * number.
 */
#include "platform/analytics/AnalyticsEvent.hpp"

#include <sstream>

namespace cc::analytics {

std::string describe(const Event& event) {
    std::ostringstream out;
    out << event.name << " {" << event.parameter << ": ";
    if (const auto* text = std::get_if<std::string>(&event.value))
        out << '"' << *text << '"';
    else
        out << std::get<double>(event.value);
    out << '}';
    return out.str();
}

}  // namespace cc::analytics
