/*
 * Counts frames in a row with an unchanged activity number and trims the heap on the thirtieth;
 * without glibc that frame still returns true.
 */
#include "platform/runner/FreedMemoryReturn.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cc {

bool FreedMemoryReturn::afterFrame(std::uint64_t activity) {
    if (activity != m_activity) {
        m_activity = activity;
        m_quietFrames = 0;
        m_returned = false;
        return false;
    }
    if (m_returned || ++m_quietFrames < kQuietFrames) return false;
    m_returned = true;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return true;
}

}  // namespace cc
