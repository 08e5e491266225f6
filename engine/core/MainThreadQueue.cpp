/*
 * Passes closures from posting threads to the draining one through a mutex-guarded list, with an
 * atomic flag as the cheap idle check.
 */
#include "engine/core/MainThreadQueue.h"

namespace eng {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    m_hasWork.store(true, std::memory_order_release);
}

int MainThreadQueue::Drain() {
    int ran = 0;
    if (!m_hasWork.load(std::memory_order_acquire)) return ran;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                m_hasWork.store(false, std::memory_order_relaxed);
                return ran;
            }
            // Swapping lets the work run unlocked, so it may call Post itself without deadlocking.
            m_running.swap(m_queue);
        }
        for (auto& work : m_running) {
            work();
            ++ran;
        }
        m_running.clear();
    }
}

}  // namespace eng
