#pragma once

#include <array>
#include <cstddef>

namespace cc {

// The processor time the whole process (the graphics driver's threads too)
// spends per frame over the last kFrames frames: the figure a drawn frame
// costs, whatever the display's pace.
class FrameCpuTime {
public:
    static constexpr std::size_t kFrames = 300;

    // Once a frame, after it is presented.
    void afterFrame();
    // Milliseconds a frame over the frames counted so far (at most kFrames); 0 before two.
    [[nodiscard]] double msPerFrame() const;
    [[nodiscard]] std::size_t frames() const;

private:
    std::array<double, kFrames + 1> m_seconds{};  // a ring of the process's CPU time
    std::size_t m_taken = 0;
};

}  // namespace cc
