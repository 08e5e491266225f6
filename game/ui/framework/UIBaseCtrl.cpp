/*
 * Forwards a window's open, show, hide and close requests to the window manager under the model's
 * name; once Delete has cleared the model, they do nothing.
 */
#include "game/ui/framework/UIBaseCtrl.h"

#include "game/ui/framework/UIBaseModel.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

void UIBaseCtrl::Open() {
    if (model) UIManager::Instance().OpenWindow(model->Name());
}
void UIBaseCtrl::Show() {
    if (model) UIManager::Instance().ShowWindow(model->Name());
}
void UIBaseCtrl::Hide() {
    if (model) UIManager::Instance().HideWindow(model->Name());
}
void UIBaseCtrl::Close() {
    if (model) UIManager::Instance().CloseWindow(model->Name());
}

}  // namespace Korvane
