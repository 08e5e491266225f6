/*
 * Opens the loading window through the current UIManager and reads its status back from the model
 * the manager keeps for it.
 */
#include "game/ui/windows/LoadingWindow.h"

#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/UILoadingModel.h"

namespace Korvane {

bool LoadingWindow::Open(int32_t status, std::function<void()> animationEnded) {
    UIManager* manager = UIManager::Current();
    if (!manager) return false;
    UIArgs args{status};
    // The action becomes a second argument only when it is callable; otherwise the window gets
    // just the status.
    if (animationEnded) args.emplace_back(std::move(animationEnded));
    return manager->OpenWindow(UIWindowNames::UILoading, args) != nullptr;
}

std::optional<int32_t> LoadingWindow::Status() {
    const UIManager* manager = UIManager::Current();
    const auto* model = manager ? dynamic_cast<const UILoadingModel*>(manager->GetKeepModel(UIWindowNames::UILoading)) : nullptr;
    if (!model) return std::nullopt;
    return model->status;
}

}  // namespace Korvane
