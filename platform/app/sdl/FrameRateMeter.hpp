#pragma once

namespace cc {

// Frames per second and the time spent on a frame's work (step and draw,
// not the wait for the display), averaged over half-second windows so that
// the debug overlay shows a readable number.
class FrameRateMeter {
public:
    // Returns true when a new average is ready.
    bool add(double frameSeconds, double workSeconds) {
        m_time += frameSeconds;
        m_work += workSeconds;
        ++m_frames;
        if (m_time < 0.5) return false;
        m_fps = static_cast<float>(m_frames / m_time);
        m_workMs = static_cast<float>(m_work * 1000.0 / m_frames);
        m_time = m_work = 0;
        m_frames = 0;
        return true;
    }
    [[nodiscard]] float fps() const { return m_fps; }
    [[nodiscard]] float workMs() const { return m_workMs; }

private:
    double m_time = 0, m_work = 0;
    int m_frames = 0;
    float m_fps = 0, m_workMs = 0;
};

}  // namespace cc
