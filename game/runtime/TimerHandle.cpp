#include "game/runtime/TimerHandle.h"

#include "game/runtime/Timer.h"
#include "game/runtime/TimerManager.h"

namespace Korvane {

Timer* TimerHandle::Get() const {
    // The serial check comes first: the timer object is only there while its manager is.
    const TimerManager* manager = TimerManager::Current();
    if (!m_timer || !manager || manager->Serial() != m_manager) return nullptr;
    return m_timer->Generation() == m_generation ? m_timer : nullptr;
}

void TimerHandle::Start() const {
    if (Timer* t = Get()) t->Start();
}
void TimerHandle::Pause() const {
    if (Timer* t = Get()) t->Pause();
}
void TimerHandle::Resume() const {
    if (Timer* t = Get()) t->Resume();
}
void TimerHandle::Stop() const {
    if (Timer* t = Get()) t->Stop();
}
void TimerHandle::Reset() const {
    if (Timer* t = Get()) t->Reset();
}
bool TimerHandle::IsOver() const {
    const Timer* t = Get();
    return !t || t->IsOver();
}

}  // namespace Korvane
