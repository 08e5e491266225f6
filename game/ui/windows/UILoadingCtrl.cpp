#include "game/ui/windows/UILoadingCtrl.h"

#include <functional>

#include "game/ui/windows/UILoadingModel.h"

namespace Korvane {

void UILoadingCtrl::AnimationEnded() {
    auto* loading = dynamic_cast<UILoadingModel*>(model);
    if (!loading) return;
    if (loading->status == UILoadingModel::StatusUncover) Close();
    // Taken first: the action may reopen the window, which stores a new one.
    std::function<void()> act = std::move(loading->anim_end_act);
    loading->anim_end_act = nullptr;
    if (act) act();
    loading->status = UILoadingModel::StatusNone;
}

}  // namespace Korvane
