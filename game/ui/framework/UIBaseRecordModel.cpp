/*
 * Keeps a history of normal-layer windows and replays it when the model is enabled again. Open and
 * close messages reach the two private handlers through UI listeners, and they change the history
 * only while m_enableRecord is set. Remembering a window also keeps its model; closing it ends
 * that.
 */
#include "game/ui/framework/UIBaseRecordModel.h"

#include <algorithm>

#include "game/ui/framework/UILayer.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

namespace {

bool OnNormalLayer(const UIWindow* window) {
    return window && window->Layer && window->Layer->Definition() &&
           *window->Layer->Definition() == UILayers::NormalLayer;
}

}  // namespace

void UIBaseRecordModel::OnCreate() {
    m_windowStack.clear();
    m_enableRecord = false;
    UIManager::Instance().SetKeepModel(Name(), true);
}

void UIBaseRecordModel::OnEnabled(const UIArgs& /*args*/) {
    // A copy: opening may already change the history.
    const std::vector<std::string> stack = m_windowStack;
    // Recording is still off during this loop, so an open message handled meanwhile cannot add a
    // name twice.
    for (const std::string& name : stack) UIManager::Instance().OpenWindow(name);
    m_enableRecord = true;
}

// The stack is left as it is, so the next OnEnabled can replay it.
void UIBaseRecordModel::OnDisabled() { m_enableRecord = false; }

void UIBaseRecordModel::OnDestroyed() { m_windowStack.clear(); }

void UIBaseRecordModel::OnAddListener() {
    // A refusal is an error line already; the record then just stays empty.
    (void)AddUIListener(UIMessageNames::UIFRAME_ON_WINDOW_OPEN, this, &UIBaseRecordModel::OnWindowOpen);
    (void)AddUIListener(UIMessageNames::UIFRAME_ON_WINDOW_CLOSE, this, &UIBaseRecordModel::OnWindowClose);
}

void UIBaseRecordModel::OnRemoveListener() {
    RemoveUIListener(UIMessageNames::UIFRAME_ON_WINDOW_OPEN);
    RemoveUIListener(UIMessageNames::UIFRAME_ON_WINDOW_CLOSE);
}

void UIBaseRecordModel::OnWindowOpen(UIWindow* window) {
    if (!m_enableRecord || !OnNormalLayer(window)) return;
    m_windowStack.push_back(window->Name);
    UIManager::Instance().SetKeepModel(window->Name, true);
}

void UIBaseRecordModel::OnWindowClose(UIWindow* window) {
    if (!m_enableRecord || !OnNormalLayer(window)) return;
    // Finds the oldest entry of that name. With A, B, C remembered, closing B gives k = 1: C and B
    // are dropped and A stays.
    auto first = std::find(m_windowStack.begin(), m_windowStack.end(), window->Name);
    if (first == m_windowStack.end()) return;
    const auto k = static_cast<std::size_t>(first - m_windowStack.begin());
    // From the newest down to the closed one.
    while (m_windowStack.size() > k) {
        // The name is moved out first because pop_back destroys the entry it came from.
        const std::string name = std::move(m_windowStack.back());
        m_windowStack.pop_back();
        UIManager::Instance().SetKeepModel(name, false);
    }
}

}  // namespace Korvane
