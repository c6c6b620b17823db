#pragma once

#include <fstream>
#include <string>

#include "platform/analytics/AnalyticsEvent.hpp"

namespace cc::analytics {

// Collected events as JSON lines, one object per event:
// {"event":"level_start","params":{"level":"Menu"}}. Not thread-safe: its
// owner serialises the writes.
class EventFile {
public:
    // Starts the file afresh; throws std::runtime_error naming the path if it
    // cannot be written.
    explicit EventFile(const std::string& path);

    void write(const Event& event);

private:
    std::string m_path;
    std::ofstream m_out;
};

}  // namespace cc::analytics
