/*
 * Connects the shell's two loading-window hooks to the UIManager: Install stores lambdas that
 * forward to Open and Status, so the shell reaches the window without calling window code
 * directly. Install has to run before the shell uses the hooks to get here.
 */
#include "game/ui/windows/LoadingWindowHooks.h"

#include "game/shell/ShellHooks.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/UILoadingModel.h"

namespace Korvane {

void LoadingWindowHooks::Install() {
    ShellHooks::openLoadingWindow = [](int status, ShellHooks::Action animationEnded) {
        return Open(status, std::move(animationEnded));
    };
    ShellHooks::loadingWindowStatus = []() -> std::optional<int> { return Status(); };
}

bool LoadingWindowHooks::Open(int32_t status, std::function<void()> animationEnded) {
    UIManager* manager = UIManager::Current();
    if (!manager) return false;
    UIArgs args{status};
    // Without an action the window receives the status as its sole argument.
    if (animationEnded) args.emplace_back(std::move(animationEnded));
    return manager->OpenWindow(UIWindowNames::UILoading, args) != nullptr;
}

std::optional<int32_t> LoadingWindowHooks::Status() {
    const UIManager* manager = UIManager::Current();
    const auto* model = manager ? dynamic_cast<const UILoadingModel*>(manager->GetKeepModel(UIWindowNames::UILoading)) : nullptr;
    if (!model) return std::nullopt;
    return model->status;
}

}  // namespace Korvane
