#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

/// Work posted from other threads (log writer, HTTP completions, SDK callbacks) to run on the
/// main thread at the start of the next frame. `Post` is thread-safe; `Drain` runs on the main
/// thread and also runs work posted while draining in the same call.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    /// Runs everything queued; returns how many items ran.
    int Drain();

private:
    std::mutex m_mutex;
    std::atomic<bool> m_hasWork{false};  // lets an idle frame skip the lock
    std::vector<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_running;
};

}  // namespace eng
