#include "engine/core/MainThreadQueue.h"

namespace eng {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    int ran = 0;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) return ran;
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
