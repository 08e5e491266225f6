#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/ui/framework/UIBaseContainer.h"
#include "game/ui/framework/UITabComponent.h"

namespace Korvane {

/// Shows (or enables) one tab of a set by name. Creation argument: the original tab name
/// (std::string, optional) that `ResetToBeginning` activates.
class UITabGroup : public UIBaseContainer {
public:
    using TabCallback = std::function<void(UITabComponent*)>;

    UITabGroup(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// A tab of `tab_class` on every child of the group's node.
    void SetTab(const UIComponentClass& tab_class, const UIArgs& args = {});
    template <class T>
    void SetTab() {
        SetTab(UIComponentClass::Of<T>());
    }
    /// Switches on the tabs named in `names` (the last match becomes current) and off the
    /// others; true when a tab matched.
    [[nodiscard]] bool Activate(const std::vector<std::string>& names);
    /// The same with interactable instead of on/off.
    [[nodiscard]] bool Interactable(const std::vector<std::string>& names);
    void SetOriginal(std::string name) { m_originalName = std::move(name); }
    void ResetToBeginning();
    UITabComponent* GetCurrent() const { return m_current; }
    void SetOnTab(TabCallback callback) { m_onTab = std::move(callback); }
    void SetOnRefresh(TabCallback callback) { m_onRefresh = std::move(callback); }

    void OnComponentDestroy(UIBaseComponent* component) override;

protected:
    void OnDestroyed() override;

private:
    template <class Apply>
    [[nodiscard]] bool Choose(const std::vector<std::string>& names, Apply apply);

    UITabComponent* m_current = nullptr;
    std::string m_originalName;
    const UIComponentClass* m_tabClass = nullptr;
    UIArgs m_tabArgs;
    TabCallback m_onTab;
    TabCallback m_onRefresh;
};

}  // namespace Korvane
