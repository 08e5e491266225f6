#pragma once
// The timer service: pooled timers on the per-frame, late and fixed-step passes.
//
// How this works: a get operation sets up a timer (a recycled one when the pool has any, the
// most recently recycled first) and files it in its pass's pending list; it does not count
// until `Start`. Each pass first moves its pending timers to the active list, so a timer
// handed out from a callback runs from the next pass on; then it updates every active timer
// in order; then it recycles, walking the active list from the end, every timer that is dead
// or over. The manager owns every timer; callers hold `TimerHandle`s, which go stale at
// recycling. The passes run only between `Startup` (which hooks them into UpdateManager) and
// `Dispose`. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/runtime/Singleton.h"
#include "game/runtime/Timer.h"
#include "game/runtime/TimerHandle.h"

namespace Korvane {

class TimerManager : public Singleton<TimerManager> {
public:
    TimerManager();
    ~TimerManager() override;

    /// A timer of the per-frame pass: `delay` seconds (frames with `use_frame`), calling
    /// `func(obj)` once or repeatedly; `unscaled` counts real time. An empty `func` gives a
    /// dead timer, recycled at the end of its first pass. Not started.
    TimerHandle GetTimer(float delay, TimerCallback func, eng::Object* obj = nullptr, bool one_shot = false,
                         bool use_frame = false, bool unscaled = false);
    /// The same on the late pass.
    TimerHandle GetLateTimer(float delay, TimerCallback func, eng::Object* obj = nullptr, bool one_shot = false,
                             bool use_frame = false, bool unscaled = false);
    /// The same on the fixed-step pass; always counts fixed steps of scaled time.
    TimerHandle GetFixedTimer(float delay, TimerCallback func, eng::Object* obj = nullptr, bool one_shot = false,
                              bool use_frame = false);

    void Init() override;
    /// Hooks the three passes into UpdateManager (creating it if needed); calling it again
    /// does not register twice.
    void Startup();
    /// Unhooks the passes.
    void Dispose() override;
    /// Drops every timer: active, pending and pooled (their handles go stale).
    void Cleanup();

    void UpdateHandle();
    void LateUpdateHandle();
    void FixedUpdateHandle();

    /// Distinguishes managers, so handles from a deleted one read stale.
    uint64_t Serial() const { return m_serial; }
    std::size_t PooledCount() const { return m_pool.size(); }
    /// Timers of the per-frame pass that are active / pending.
    std::size_t ActiveCount() const { return m_update.active.size(); }
    std::size_t PendingCount() const { return m_update.toadd.size(); }
    bool IsStarted() const { return static_cast<bool>(m_updateHandle); }

private:
    struct Pass {
        std::vector<Timer*> active;
        std::vector<Timer*> toadd;
    };

    Timer& InnerGetTimer(float delay, TimerCallback func, eng::Object* obj, bool one_shot, bool use_frame,
                         bool unscaled);
    TimerHandle HandOut(Pass& pass, Timer& timer);
    void RunPass(Pass& pass, bool is_fixed);

    Pass m_update;
    Pass m_lateUpdate;
    Pass m_fixedUpdate;
    std::vector<Timer*> m_pool;                    // last recycled at the back
    std::vector<std::unique_ptr<Timer>> m_all;     // owns every timer handed out or pooled
    std::vector<std::unique_ptr<Timer>> m_retired; // dropped by Cleanup during a pass
    eng::Delegate<void()> m_updateHandle;
    eng::Delegate<void()> m_lateUpdateHandle;
    eng::Delegate<void()> m_fixedUpdateHandle;
    uint64_t m_serial;
    int m_passDepth = 0;
};

}  // namespace Korvane
