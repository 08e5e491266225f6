/*
 * Drives the video's countdown and draws it. A frame ticker calls Tick, which advances the model
 * by real time, redraws, and tells the controller once nothing is left. The remaining time lives
 * in the model alone; the text and the bar are worked out from it on each refresh.
 */
#include "game/ui/windows/UIRewardVideoView.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIFrameTicker.h"
#include "game/ui/windows/UIRewardVideoCtrl.h"
#include "game/ui/windows/UIRewardVideoModel.h"
#include "game/ui/windows/WindowText.h"

namespace Korvane {

void UIRewardVideoView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    auto* video = dynamic_cast<UIRewardVideoCtrl*>(ctrl);
    m_skip = AddComponent<UIButton>(std::string(SkipPath));
    m_skip->SetOnClick([video] {
        if (video) video->OnClickSkipButton();
    });
    m_countdown = AddComponent<UIText>(std::string(CountdownPath));
    m_fill = AddComponent<UIImage>(std::string(FillPath));
    WindowText::Localize(AddComponent<UIText>("ButtonSkip/Text"), "Video.Skip");
    WindowText::Localize(AddComponent<UIText>("Screen/Caption"), "Video.Caption");
    AddComponent<UIFrameTicker>(std::string())->tick = [this] { Tick(); };
}

void UIRewardVideoView::OnEnabled() {
    UIBaseView::OnEnabled();
    // Draws the full countdown at once, so that values from an earlier opening do not show until
    // the first tick.
    Refresh();
}

void UIRewardVideoView::Tick() {
    auto* video = dynamic_cast<UIRewardVideoModel*>(model);
    if (!video) return;
    // Real time: a video plays on while the game is paused or slowed.
    const bool over = video->Advance(eng::Time::UnscaledDeltaTime());
    // Redrawn before completion, so the last state shown is 0 and a full bar. Completing comes
    // last because it closes the window and runs the answer, which may open it again.
    Refresh();
    if (over)
        if (auto* videoCtrl = dynamic_cast<UIRewardVideoCtrl*>(ctrl)) videoCtrl->Complete();
}

void UIRewardVideoView::Refresh() {
    const auto* video = dynamic_cast<const UIRewardVideoModel*>(model);
    if (!video) return;
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when the time is really over.
    if (m_countdown)
        m_countdown->SetText(
            WindowText::Format("Video.Countdown", "Reward in {0}", static_cast<int>(std::ceil(video->remaining))));
    // The bar fills as time passes: with 5 seconds in all and 2 left it stands at 1 - 2 / 5 = 0.6.
    // The division relies on the model accepting only durations above 0.
    if (eng::Image* fill = m_fill ? m_fill->NativeImage() : nullptr)
        fill->SetFillAmount(1.f - video->remaining / video->seconds);
}

void UIRewardVideoView::OnDestroyed() {
    m_skip = nullptr;
    m_countdown = nullptr;
    m_fill = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
