/*
 * Runs the money pop as a coroutine that adds to a running total, shows it, holds it and then
 * fades it out. Pop restarts that coroutine, and the total returns to 0 only when a pop runs to
 * its end or the component is enabled again. Awake caches the canvas group and the clip player; if
 * either is absent, the text still changes but the fade or the animation is skipped.
 */
#include "game/presentation/MoneyComponent.h"

#include <algorithm>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"

namespace Korvane {

void MoneyComponent::Reflect(eng::Reflector& r) {
    r.Field("moneyParent", &MoneyComponent::moneyParent).Field("moneyText", &MoneyComponent::moneyText);
}

void MoneyComponent::Awake() {
    if (eng::Transform* parent = moneyParent.Get()) {
        m_CachedCanvasGroup = parent->GetGameObject().GetComponent<eng::CanvasGroup>();
        m_CachedAnimation = parent->GetGameObject().GetComponent<eng::ClipPlayer>();
    }
    SetAlpha(0.f);
}

void MoneyComponent::OnEnable() {
    StopAllRoutines();
    m_popRoutine = {};
    SetAlpha(0.f);
    popValue = 0;
    if (eng::Text* text = moneyText.Get()) text->SetText("");
}

void MoneyComponent::SetAlpha(float alpha) {
    if (eng::CanvasGroup* group = m_CachedCanvasGroup.Get()) group->SetAlpha(alpha);
}

void MoneyComponent::Pop(int count) {
    // A pop needs a live object to run on; an inactive bar has none to show.
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Stopping the old pop skips the reset at its end, so the total carries over: Pop(5) followed
    // by Pop(3) during the fade shows +5 and then +8.
    if (m_popRoutine) StopRoutine(m_popRoutine);
    m_popRoutine = StartRoutine(PopCo(count, KeepSeconds, FadeSeconds));
}

eng::Routine MoneyComponent::PopCo(int value, float keep, float fade) {
    popValue += value;
    if (eng::Text* text = moneyText.Get()) text->SetText(fmt::format("+{0}", popValue));
    SetAlpha(1.f);
    if (eng::ClipPlayer* animation = m_CachedAnimation.Get()) {
        animation->Stop();
        animation->Play();
    }
    co_await eng::Wait::Seconds{keep};
    for (float t = 0.f; t < fade;) {
        co_await eng::Wait::Frame{};
        t += eng::Time::DeltaTime();
        // With a fade of 0.5 s, 0.25 s gives alpha 0.5; the min keeps a long last frame from
        // pushing alpha below 0.
        SetAlpha(1.f - std::min(t / fade, 1.f));
    }
    popValue = 0;
    if (eng::Text* text = moneyText.Get()) text->SetText("");
}

}  // namespace Korvane
