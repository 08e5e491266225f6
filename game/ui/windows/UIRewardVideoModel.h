#pragma once
#include <functional>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the rewarded-video overlay "UIRewardVideo": how long the video lasts, how much of
/// it is left, and who hears how it ended. The answer is given exactly once per opening: true
/// when the countdown ran out, false when the window closed before (the skip button, or any
/// other close).
///
/// Open arguments: [0] float seconds (absent, not finite or not above 0: `DefaultSeconds`),
/// [1] std::function<void(bool completed)> answer.
class UIRewardVideoModel : public UIBaseModel {
public:
    static constexpr float DefaultSeconds = 5.f;
    using Answer = std::function<void(bool completed)>;

    using UIBaseModel::UIBaseModel;

    float seconds = DefaultSeconds;
    float remaining = DefaultSeconds;

    void OnEnabled(const UIArgs& args) override;
    /// An answer still owed is "not completed".
    void OnDisabled() override;
    /// Counts `dt` seconds down; true once nothing is left.
    bool Advance(float dt);
    /// Gives the answer, if still owed.
    void Give(bool completed);

private:
    Answer m_answer;
};

}  // namespace Korvane
