/*
 * Restarts a count whenever the size differs, by exact comparison, and reports once when it
 * reaches kStillFrames.
 */
#include "platform/render/ScreenSizeWatch.hpp"

namespace cc {

bool ScreenSizeWatch::settled(Vec2 screen) {
    if (!m_known || screen.x != m_size.x || screen.y != m_size.y) {
        // The first size leaves the count at -1, so it never reports.
        if (m_known) m_stillFrames = 0;
        m_known = true;
        m_size = screen;
        return false;
    }
    if (m_stillFrames < 0) return false;
    if (++m_stillFrames < kStillFrames) return false;
    m_stillFrames = -1;
    return true;
}

}  // namespace cc
