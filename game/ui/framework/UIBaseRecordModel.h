#pragma once
#include <string>
#include <vector>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

struct UIWindow;

/// A model that remembers which normal-layer windows were opened while it was enabled (and
/// keeps their models) and opens them again, oldest first, when it is enabled again. Closing a
/// remembered window forgets it and every window opened after it. The model keeps itself, so
/// it survives the destruction of its own window.
class UIBaseRecordModel : public UIBaseModel {
public:
    explicit UIBaseRecordModel(std::string ui_name) : UIBaseModel(std::move(ui_name)) {}

    void OnCreate() override;
    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnAddListener() override;
    void OnRemoveListener() override;

    /// The remembered window names, oldest first.
    const std::vector<std::string>& GetWindowStack() const { return m_windowStack; }
    void ClearWindowStack() { m_windowStack.clear(); }
    bool IsRecording() const { return m_enableRecord; }

private:
    void OnWindowOpen(UIWindow* window);
    void OnWindowClose(UIWindow* window);

    std::vector<std::string> m_windowStack;
    bool m_enableRecord = false;
};

}  // namespace Korvane
