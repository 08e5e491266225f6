#include "engine/app/FrameLimiter.h"

namespace eng {

FrameLimiter::FrameLimiter(int fps) : m_fps(fps > 0 ? fps : 0) {
    if (m_fps > 0) m_period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_fps));
}

FrameLimiter::Clock::duration FrameLimiter::Wait(Clock::time_point now) {
    if (m_fps == 0) return Clock::duration::zero();
    if (!m_started || now > m_next + m_period) {
        // The first frame, or one after a stall: begin now and pace from here.
        m_started = true;
        m_next = now + m_period;
        return Clock::duration::zero();
    }
    const Clock::time_point start = now < m_next ? m_next : now;
    m_next += m_period;
    return start - now;
}

}  // namespace eng
