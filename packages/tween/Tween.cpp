/*
 * Implements the tween handle, which holds no animation state itself but finds its slot in the
 * owning TweenSystem on each call. The system is looked up by serial and the slot through Resolve;
 * if either fails, the call does nothing. Setters return the handle so that calls can be chained.
 */
#include "packages/tween/Tween.h"

#include "packages/tween/TweenSystem.h"

namespace pkg {

// Const because only the slot changes, not the handle; copies that resolve to the same slot see
// the new setting.
Tween Tween::WithEase(Ease ease) const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (auto* slot = system->Resolve(*this)) slot->ease = ease;
    return *this;
}

Tween Tween::Repeat(int cycles, LoopMode mode) const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (auto* slot = system->Resolve(*this)) {
            // Any negative count is stored as -1 and zero becomes one cycle, so the slot never
            // holds 0: -5 gives -1, 0 gives 1, 3 stays 3.
            slot->cycles = cycles < 0 ? -1 : (cycles == 0 ? 1 : cycles);
            slot->loopMode = mode;
        }
    return *this;
}

// Replaces an earlier completion instead of adding to it. On a handle that no longer resolves, the
// function is dropped without being called.
Tween Tween::WhenDone(std::function<void()> completion) const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (auto* slot = system->Resolve(*this)) slot->onDone = std::move(completion);
    return *this;
}

Tween Tween::EachStep(std::function<void()> step) const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (auto* slot = system->Resolve(*this)) slot->onStep = std::move(step);
    return *this;
}

Tween Tween::UseUnscaledTime(bool unscaled) const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (auto* slot = system->Resolve(*this)) slot->unscaled = unscaled;
    return *this;
}

// True as soon as the handle stops resolving, so a cancelled tween or a vanished system can't be
// told from a completed one.
bool Tween::IsFinished() const {
    TweenSystem* system = TweenSystem::FromSerial(m_system);
    return !system || !system->Resolve(*this);
}

void Tween::Finish() const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (system->Resolve(*this)) system->Complete(m_slot);
}

// Goes to Release where Finish goes to Complete; resolving first keeps an outdated handle from
// acting on its old slot index.
void Tween::Cancel() const {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system))
        if (system->Resolve(*this)) system->Release(m_slot);
}

}  // namespace pkg
