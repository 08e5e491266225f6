#pragma once
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIButton;
class UIImage;
class UIText;

/// View of "UIRewardVideo": a full-screen overlay whose "Countdown" text and "Progress/Fill" bar
/// follow the video's real time; at the end the controller completes it. "ButtonSkip" closes
/// it early.
class UIRewardVideoView : public UIBaseView {
public:
    static constexpr const char* SkipPath = "ButtonSkip";
    static constexpr const char* CountdownPath = "Countdown";
    static constexpr const char* FillPath = "Progress/Fill";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;

    UIButton* SkipButton() const { return m_skip; }

protected:
    void OnDestroyed() override;

private:
    void Tick();
    void Refresh();

    UIButton* m_skip = nullptr;
    UIText* m_countdown = nullptr;
    UIImage* m_fill = nullptr;
};

}  // namespace Korvane
