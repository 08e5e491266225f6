/*
 * Runs a window model's hooks in a fixed order and takes back its message listeners. Activate
 * enables before it listens, Deactivate stops listening before it disables, and Delete empties
 * both listener books after the last hook.
 */
#include "game/ui/framework/UIBaseModel.h"

#include "game/runtime/Logger.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

UIBaseModel::UIBaseModel(std::string ui_name) : m_uiName(std::move(ui_name)) {}

UIBaseModel::~UIBaseModel() = default;

void UIBaseModel::Delete() {
    // The flag is set before OnDestroyed runs, so a repeated or nested Delete returns here and the
    // hook runs once.
    if (m_deleted) return;
    m_deleted = true;
    OnDestroyed();
    m_uiCallback.RemoveAll();
    m_dataCallback.RemoveAll();
}

void UIBaseModel::Activate(const UIArgs& args) {
    OnEnabled(args);
    OnAddListener();
}

void UIBaseModel::Deactivate() {
    OnRemoveListener();
    OnDisabled();
}

void UIBaseModel::RemoveUIListener(std::string_view msg_name) {
    if (!m_uiCallback.RemoveLast(msg_name))
        Logger::LogError("RemoveUIListener : {0} holds no listener of {1}", m_uiName, std::string(msg_name));
}

void UIBaseModel::RemoveDataListener(std::string_view msg_name) {
    if (!m_dataCallback.RemoveLast(msg_name))
        Logger::LogError("RemoveDataListener : {0} holds no listener of {1}", m_uiName, std::string(msg_name));
}

void UIBaseModel::UIBroadcast(std::string_view msg_name, UIArgSpan args) {
    UIManager::Instance().Broadcast(msg_name, args);
}

}  // namespace Korvane
