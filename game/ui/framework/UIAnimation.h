#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "game/ui/framework/UIBaseContainer.h"

namespace Korvane {

/// A window's show and hide player: wraps the clip player on its part (or the first below it)
/// and calls an end action once when the clip it started stops or reaches its end. Clip 0 is
/// the show clip, clip 1 the hide clip.
class UIAnimation : public UIBaseContainer {
public:
    UIAnimation(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg), FrameTickHook) {}

    void OnCreate(const UIArgs& args) override;
    /// Stops the player and plays clip `index`, remembering `end_action`. False (and nothing
    /// stored) without clips or for an index outside them.
    [[nodiscard]] bool Play(int index, std::function<void()> end_action);
    /// [Limit: 0..1] Time of the current clip over its length (0 without one).
    float GetNormalizedTime() const;
    void SetNormalizedTime(float normalizedTime);

    const std::vector<std::string>& ClipNames() const { return m_clipNames; }
    const std::string& CurrentClip() const { return m_current; }
    eng::ClipPlayer* NativeAnimation() const { return m_nativeAnimation.Get(); }

protected:
    void FrameTick() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::ClipPlayer> m_nativeAnimation;
    std::vector<std::string> m_clipNames;
    std::string m_current;
    std::function<void()> m_end;
};

}  // namespace Korvane
