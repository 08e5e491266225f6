/*
 * Chooses one of two animation widgets by the sign of the model's status, plays the clip its
 * magnitude selects, and hands the end of the clip to the controller. The model must have taken
 * its open arguments before the view is enabled, since the status is read just once per enabling.
 */
#include "game/ui/windows/UILoadingView.h"

#include <cstdlib>

#include "game/runtime/Logger.h"
#include "game/ui/windows/UILoadingAnimation.h"
#include "game/ui/windows/UILoadingCtrl.h"
#include "game/ui/windows/UILoadingModel.h"

namespace Korvane {

void UILoadingView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    const auto* loading = dynamic_cast<const UILoadingModel*>(model);
    m_cover = AddComponent<UILoadingAnimation>(std::string(CoverPath));
    m_preload = AddComponent<UILoadingAnimation>(std::string(PreloadPath));
    // The widgets get a pointer into the model, not a copy, so a later change of the value takes
    // effect on their next frame tick.
    for (UILoadingAnimation* animation : {m_cover, m_preload})
        if (animation) animation->progress = loading ? &loading->value : nullptr;
}

void UILoadingView::OnEnabled() {
    UIBaseView::OnEnabled();
    const auto* loading = dynamic_cast<const UILoadingModel*>(model);
    const int32_t status = loading ? loading->status : UILoadingModel::StatusNone;
    if (m_cover) m_cover->SetActive(status > 0);
    if (m_preload) m_preload->SetActive(status < 0);
    if (status == 0) return;

    UILoadingAnimation* animation = status > 0 ? m_cover : m_preload;
    // Status 2 gives clip 1 on the cover, and status -1 gives clip 0 on the preload widget.
    const int clip = std::abs(status) - 1;
    auto* loadingCtrl = dynamic_cast<UILoadingCtrl*>(ctrl);
    auto ended = [loadingCtrl] {
        if (loadingCtrl) loadingCtrl->AnimationEnded();
    };
    if (animation && animation->Play(clip, ended)) return;
    Logger::LogError("UILoadingView : {0} has no clip {1} on '{2}' for status {3}", WindowName(), clip,
                     std::string(status > 0 ? CoverPath : PreloadPath), status);
    // Ending by hand still runs the model's end action and returns the status to 0; for status 2
    // it also closes the window.
    ended();
}

void UILoadingView::OnDestroyed() {
    m_cover = nullptr;
    m_preload = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
