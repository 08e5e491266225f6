/*
 * Turns the window's open arguments into the status, progress and end action that the view and
 * controller work from.
 */
#include "game/ui/windows/UILoadingModel.h"

#include "game/runtime/Logger.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

void UILoadingModel::OnCreate() {
    if (UIManager* manager = UIManager::Current()) manager->SetKeepModel(Name(), true);
}

void UILoadingModel::OnEnabled(const UIArgs& args) {
    value = 0.f;
    const int32_t* opened = UIArg<int32_t>(args, 0);
    // An empty argument list is a valid opening with status 0; only a first argument of another
    // type is reported.
    if (!opened && !args.empty()) Logger::LogError("UILoadingModel : {0} expects an int status as its first argument", Name());
    status = opened ? *opened : StatusNone;
    const std::function<void()>* act = args.size() >= 2 ? UIArg<std::function<void()>>(args, 1) : nullptr;
    anim_end_act = act ? *act : std::function<void()>();
}

// anim_end_act is left alone here: the controller calls Close before it takes the action, so
// clearing it could lose it.
void UILoadingModel::OnDisabled() {
    value = 0.f;
    status = StatusNone;
}

}  // namespace Korvane
