#pragma once

#include <cstdint>
#include <string>

namespace cc {
class Log;
}

namespace cc::ads {

// How a stand-in network behaves: how long a load takes (game seconds),
// how often it fills, and what a failed load says. Test units (and the
// second network in test mode) use the test fill rate.
struct NetworkBehaviour {
    double loadLatency = 0.5;
    double fillRate = 1.0;
    double testFillRate = 1.0;
    std::string failureText = "No fill.";
    std::uint32_t seed = 1;
};

struct AdSettings {
    NetworkBehaviour first;
    NetworkBehaviour second;
    // The full-screen views: the close button appears after closeDelay; a
    // rewarded ad pays after rewardLength and may be skipped after skipDelay.
    double closeDelay = 2.0;
    double rewardLength = 5.0;
    double skipDelay = 1.0;
    // Above zero: a full-screen ad closes itself after that many seconds
    // (headless runs that cannot tap). A rewarded ad closed this way before
    // its length counts as skipped.
    double autoCloseAfter = 0;
    // Screen pixels per point of banner size, as a share of the screen's
    // shorter side: that side holds this many points.
    double pointsOnShortSide = 480;
};

// Reads the settings file. A missing file gives the defaults without a word;
// a file that cannot be read or does not fit gives the defaults and one error
// line naming the file and what was wrong.
[[nodiscard]] AdSettings loadAdSettings(const std::string& path, Log& log);
// Throws std::runtime_error naming what does not fit.
[[nodiscard]] AdSettings parseAdSettings(const std::string& jsonText);

}  // namespace cc::ads
