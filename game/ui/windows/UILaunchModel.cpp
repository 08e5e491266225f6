#include "game/ui/windows/UILaunchModel.h"

#include "game/ui/framework/UIManager.h"

namespace Korvane {

void UILaunchModel::OnCreate() {
    if (UIManager* manager = UIManager::Current()) manager->SetKeepModel(Name(), true);
}

}  // namespace Korvane
