#include "game/ui/framework/UIAnimation.h"

#include "game/ui/framework/UIAnimationBindings.h"
#include "game/ui/framework/UIUtil.h"

namespace Korvane {

void UIAnimation::OnCreate(const UIArgs& /*args*/) {
    UIBaseContainer::OnCreate({});
    UIAnimationBindings::Register();
    m_nativeAnimation = UIUtil::FindAnimation(GetTransform(), {});
    m_clipNames.clear();
    if (const eng::ClipPlayer* player = m_nativeAnimation.Get()) m_clipNames = player->ClipNames();
}

bool UIAnimation::Play(int index, std::function<void()> end_action) {
    eng::ClipPlayer* player = m_nativeAnimation.Get();
    if (!player || m_clipNames.empty()) return false;
    if (index < 0 || index >= static_cast<int>(m_clipNames.size())) return false;
    player->Stop();
    m_current = m_clipNames[static_cast<std::size_t>(index)];
    if (!player->Play(m_current)) return false;
    m_end = std::move(end_action);
    return true;
}

float UIAnimation::GetNormalizedTime() const {
    const eng::ClipPlayer* player = m_nativeAnimation.Get();
    if (!player || m_current.empty()) return 0.f;
    const float t = player->GetNormalizedTime(m_current);
    return t < 0.f ? 0.f : t;
}

void UIAnimation::SetNormalizedTime(float normalizedTime) {
    if (eng::ClipPlayer* player = m_nativeAnimation.Get(); player && !m_current.empty())
        player->SetNormalizedTime(m_current, normalizedTime);
}

void UIAnimation::FrameTick() {
    if (!m_end) return;
    const eng::ClipPlayer* player = m_nativeAnimation.Get();
    if (player && player->IsPlaying(m_current) && player->GetNormalizedTime(m_current) < 1.f) return;
    // Taken first: the end action may play the next clip.
    std::function<void()> end = std::move(m_end);
    m_end = nullptr;
    end();
}

void UIAnimation::OnDestroyed() {
    m_end = nullptr;
    m_nativeAnimation.Reset();
    m_clipNames.clear();
    m_current.clear();
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
