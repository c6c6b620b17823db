#pragma once

#include <cstdint>

namespace cc {

// Gives the memory the game has freed back to the system once things
// settle: loading a scene and rasterising its pictures leaves the allocator
// holding megabytes of free pages that it would otherwise keep for good.
class FreedMemoryReturn {
public:
    static constexpr int kQuietFrames = 30;

    // Once a frame, with a number that moves whenever the game builds or
    // rasterises something; returns what is free after it has stood still
    // for kQuietFrames, once each time it moved. True when it returned memory
    // this frame.
    bool afterFrame(std::uint64_t activity);

private:
    std::uint64_t m_activity = 0;
    int m_quietFrames = 0;
    bool m_returned = true;
};

}  // namespace cc
