/*
 * Hands out pooled timers and drives them from three UpdateManager passes. A timer moves from its
 * pass's pending list to the active list, and once over goes to a pool shared by all three passes,
 * while m_all keeps ownership throughout, so the other lists hold plain pointers. Recycling raises
 * a timer's generation, which cuts off handles from its earlier use. Startup must run before
 * anything counts, and Dispose unhooks the passes without dropping the timers.
 */
#include "game/runtime/TimerManager.h"

#include <algorithm>

#include "game/runtime/UpdateManager.h"

namespace Korvane {

namespace {
// Serials start at 1 and are not tied to a world, so a default handle, whose manager number is 0,
// matches no manager, and a later manager does not match an earlier one's handles.
uint64_t NextSerial() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

TimerManager::TimerManager() : m_serial(NextSerial()) {}

// A world destroys its singletons without calling Dispose, so the passes are unhooked here; after
// Delete the delegates are already empty and this does nothing.
TimerManager::~TimerManager() { Dispose(); }

void TimerManager::Init() {
    m_updateHandle = {};
    m_lateUpdateHandle = {};
    m_fixedUpdateHandle = {};
    m_update = {};
    m_lateUpdate = {};
    m_fixedUpdate = {};
    m_pool.clear();
}

Timer& TimerManager::InnerGetTimer(float delay, TimerCallback func, eng::Object* obj, bool one_shot, bool use_frame,
                                   bool unscaled) {
    Timer* timer = nullptr;
    if (m_pool.empty()) {
        // Each timer is its own heap object, so growing m_all does not move timers that lists and
        // handles point to.
        m_all.push_back(std::make_unique<Timer>());
        timer = m_all.back().get();
    } else {
        timer = m_pool.back();
        m_pool.pop_back();
    }
    // Without a callback the timer stays as it is: dead (a recycled one was stopped).
    if (func) timer->Setup(delay, std::move(func), obj, one_shot, use_frame, unscaled);
    return *timer;
}

TimerHandle TimerManager::HandOut(Pass& pass, Timer& timer) {
    pass.toadd.push_back(&timer);
    return TimerHandle(&timer, timer.Generation(), m_serial);
}

TimerHandle TimerManager::GetTimer(float delay, TimerCallback func, eng::Object* obj, bool one_shot, bool use_frame,
                                   bool unscaled) {
    return HandOut(m_update, InnerGetTimer(delay, std::move(func), obj, one_shot, use_frame, unscaled));
}

TimerHandle TimerManager::GetLateTimer(float delay, TimerCallback func, eng::Object* obj, bool one_shot,
                                       bool use_frame, bool unscaled) {
    return HandOut(m_lateUpdate, InnerGetTimer(delay, std::move(func), obj, one_shot, use_frame, unscaled));
}

TimerHandle TimerManager::GetFixedTimer(float delay, TimerCallback func, eng::Object* obj, bool one_shot,
                                        bool use_frame) {
    return HandOut(m_fixedUpdate, InnerGetTimer(delay, std::move(func), obj, one_shot, use_frame, false));
}

void TimerManager::Startup() {
    // Unhooks an earlier registration first, so a second Startup leaves one hook per pass.
    Dispose();
    UpdateManager& manager = UpdateManager::Instance();
    m_updateHandle = eng::Delegate<void()>(this, &TimerManager::UpdateHandle);
    m_lateUpdateHandle = eng::Delegate<void()>(this, &TimerManager::LateUpdateHandle);
    m_fixedUpdateHandle = eng::Delegate<void()>(this, &TimerManager::FixedUpdateHandle);
    manager.AddUpdate(m_updateHandle);
    manager.AddLateUpdate(m_lateUpdateHandle);
    manager.AddFixedUpdate(m_fixedUpdateHandle);
}

void TimerManager::Dispose() {
    // Current, unlike Instance, does not create a manager, which matters while a world is being
    // torn down.
    UpdateManager* manager = UpdateManager::Current();
    if (m_updateHandle && manager) manager->RemoveUpdate(m_updateHandle);
    if (m_lateUpdateHandle && manager) manager->RemoveLateUpdate(m_lateUpdateHandle);
    if (m_fixedUpdateHandle && manager) manager->RemoveFixedUpdate(m_fixedUpdateHandle);
    m_updateHandle = {};
    m_lateUpdateHandle = {};
    m_fixedUpdateHandle = {};
}

void TimerManager::Cleanup() {
    m_update = {};
    m_lateUpdate = {};
    m_fixedUpdate = {};
    m_pool.clear();
    for (auto& timer : m_all) ++timer->m_generation;
    // A callback may be running inside one of them: keep the objects until the pass ends.
    if (m_passDepth > 0) {
        // Moving the owning pointers keeps the addresses valid for the running Update, which still
        // writes to its timer after the callback returns.
        for (auto& timer : m_all) m_retired.push_back(std::move(timer));
    }
    m_all.clear();
}

void TimerManager::RunPass(Pass& pass, bool is_fixed) {
    ++m_passDepth;
    if (!pass.toadd.empty()) {
        pass.active.insert(pass.active.end(), pass.toadd.begin(), pass.toadd.end());
        pass.toadd.clear();
    }
    // By index and re-reading the size: a callback's Cleanup empties the list.
    for (std::size_t i = 0; i < pass.active.size(); ++i) pass.active[i]->Update(is_fixed);

    // Walking backwards sets the reuse order: if A, B and C are all over, the pool receives C, B,
    // A and the next request takes A.
    for (std::size_t i = pass.active.size(); i-- > 0;) {
        Timer* timer = pass.active[i];
        if (!timer->IsOver()) continue;
        // Drops the callback with its captures and leaves the timer over, the state in which a
        // pooled timer waits.
        timer->Stop();
        // A handle made at generation 1 no longer matches once this makes it 2, even when the same
        // object is handed out again.
        ++timer->m_generation;
        m_pool.push_back(timer);
        // Only marked here and erased after the loop, so the indexes stay valid and the survivors
        // keep their order.
        pass.active[i] = nullptr;
    }
    std::erase(pass.active, nullptr);
    if (--m_passDepth == 0) m_retired.clear();
}

void TimerManager::UpdateHandle() { RunPass(m_update, false); }
void TimerManager::LateUpdateHandle() { RunPass(m_lateUpdate, false); }
// Passing true makes second-based timers subtract the fixed step instead of the frame time.
void TimerManager::FixedUpdateHandle() { RunPass(m_fixedUpdate, true); }

}  // namespace Korvane
