#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/framework/UIWrapGroup.h"

namespace Korvane {

/// A list that clones its template child (child 0 of the content node, kept hidden) until
/// there is one item per entry; the content's layout group places them. Clones are named by
/// their data index ("0", "1", ...).
class UICopyGroup : public UIWrapGroup {
public:
    UICopyGroup(IHolder* holder, UILocator var_arg) : UIWrapGroup(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// Items on every child after the template.
    void SetWrap(const UIComponentClass& item_class, const UIArgs& args = {}) override;
    /// Clones until there are `length` items, then switches the surplus off.
    void SetLength(int32_t length) override;
    /// A button group without buttons of its own; with a toggle class a toggle button on every
    /// child after the template (and on each clone made later).
    UIButtonGroup* AddButtonGroup(const UIComponentClass* toggle_class, const UIArgs& args = {}) override;
    using UIWrapGroup::AddButtonGroup;
    using UIWrapGroup::SetWrap;

    eng::LayoutGroup* NativeLayout() const { return m_nativeLayout.Get(); }

protected:
    void OnDestroyed() override;

private:
    const UIComponentClass* m_toggleClass = nullptr;
    UIArgs m_toggleArgs;
    eng::Ref<eng::LayoutGroup> m_nativeLayout;
    eng::Ref<eng::GameObject> m_cloneObject;
};

}  // namespace Korvane
