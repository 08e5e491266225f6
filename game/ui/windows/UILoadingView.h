#pragma once
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UILoadingAnimation;

/// View of "UILoading": two animation widgets, "Cover" (covering and uncovering clips) and
/// "Preload" (the first-load clip). Enabling the view shows the one the model's status names
/// and plays its clip, ending in the controller's AnimationEnded.
class UILoadingView : public UIBaseView {
public:
    static constexpr const char* CoverPath = "Cover";
    static constexpr const char* PreloadPath = "Preload";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    /// Status > 0: "Cover" on, clip status - 1; status < 0: "Preload" on, clip |status| - 1;
    /// status 0: both off and nothing plays. A clip the template lacks is reported and the
    /// animation counts as ended at once, so no caller waits for ever.
    void OnEnabled() override;

    UILoadingAnimation* Cover() const { return m_cover; }
    UILoadingAnimation* Preload() const { return m_preload; }

protected:
    void OnDestroyed() override;

private:
    UILoadingAnimation* m_cover = nullptr;
    UILoadingAnimation* m_preload = nullptr;
};

}  // namespace Korvane
