#pragma once
#include "engine/ui/Selectable.h"
#include "game/ui/framework/UIBaseContainer.h"

namespace Korvane {

/// One tab of a tab group; wraps the selectable control on its part (or the first below it).
class UITabComponent : public UIBaseContainer {
public:
    UITabComponent(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// The tab was made.
    virtual void OnTab() {}
    /// The group changed which tabs are on or interactable.
    virtual void OnRefresh() {}
    /// False without a selectable.
    bool GetInteractable() const;
    void SetInteractable(bool interactable);
    eng::Selectable* NativeSelectable() const { return m_nativeSelectable.Get(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Selectable> m_nativeSelectable;
};

}  // namespace Korvane
