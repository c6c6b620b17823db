#include "services/analytics/Analytics.hpp"

namespace game {

// Filled in with the analytics SDK.
void Analytics::LogLevelStart(const std::string&) {}
void Analytics::LogGamePlay(const std::string&) {}
void Analytics::LogEvent(const std::string&, const std::string&, float) {}
void Analytics::initialize(bool) {}

}  // namespace game
