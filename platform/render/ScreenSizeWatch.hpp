#pragma once

#include "platform/core/Math.hpp"

namespace cc {

// Follows the screen's size a frame at a time and tells when a new size has
// held for a moment: what was made for the sizes before it may then go. A
// window being dragged to a new size passes through hundreds of sizes, each
// with rasters of its own.
class ScreenSizeWatch {
public:
    // Half a second at 60 frames a second.
    static constexpr int kStillFrames = 30;

    // Once a frame, with the size it is drawn at. True on the frame the size
    // has been the same for kStillFrames frames since it last changed (not
    // for the first size seen).
    bool settled(Vec2 screen);

private:
    Vec2 m_size;
    bool m_known = false;
    int m_stillFrames = -1;  // since the last change; -1 once settled
};

}  // namespace cc
