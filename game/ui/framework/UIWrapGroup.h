#pragma once
// Lists.
//
// How this works: a wrap group wraps a content node whose children are the item objects
// (UIWrapComponent) and feeds them data indices in [min_index, max_index]. The cycle group is
// the recycling variant for a scroll view: the fixed set of items is laid out on a grid and,
// as the content scrolls, an item that leaves the band around the viewport jumps over the
// block to the far end and takes the data index found there, so any length needs only the
// items the template provides. The copy group clones a template child until there is one item
// per entry. An optional button group puts a toggle button on every item (sharing the item's
// name) and keeps the checked entry checked across recycling: each button is bound to the
// data index its item shows (negative indices are buttons outside the list, `AddButton`).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/ui/framework/UIBaseContainer.h"
#include "game/ui/framework/UIButtonGroup.h"
#include "game/ui/framework/UIWrapComponent.h"

namespace Korvane {

class UIWrapGroup : public UIBaseContainer {
public:
    using WrapCallback = std::function<void(UIWrapComponent* item)>;
    using RefreshCallback = std::function<void(UIWrapComponent* item, int32_t real_index, bool check)>;
    using ClickCallback =
        std::function<void(UIWrapComponent* item, UIToggleButton* button, int32_t real_index, bool check)>;

    UIWrapGroup(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg)) {}

    /// Makes an item of `item_class` on every child of the content node.
    virtual void SetWrap(const UIComponentClass& item_class, const UIArgs& args = {});
    template <class T>
    void SetWrap() {
        SetWrap(UIComponentClass::Of<T>());
    }
    /// Number of data entries: indices 0 .. length - 1.
    virtual void SetLength(int32_t length);
    /// A button group on the content node (owned by this list, not in its registry); with a
    /// toggle class, one toggle button on every child, registered under the child's name.
    virtual UIButtonGroup* AddButtonGroup(const UIComponentClass* toggle_class, const UIArgs& args = {});
    template <class T>
    UIButtonGroup* AddButtonGroup(const UIArgs& args = {}) {
        return AddButtonGroup(&UIComponentClass::Of<T>(), args);
    }
    /// A toggle button outside the list bound to `virtual_index` (negative); a duplicate
    /// index is reported, and the new button takes it anyway.
    UIBaseComponent* AddButton(const UIComponentClass& toggle_class, UILocator var_arg, int32_t virtual_index,
                               const UIArgs& args = {});
    template <class T>
    T* AddButton(UILocator var_arg, int32_t virtual_index, const UIArgs& args = {}) {
        return dynamic_cast<T*>(AddButton(UIComponentClass::Of<T>(), std::move(var_arg), virtual_index, args));
    }
    /// The entry a reset checks.
    void SetOriginal(int32_t original_index);
    virtual void ResetToBeginning();
    virtual void WrapContent(bool force_reset);
    virtual void RefreshContent();
    /// Clicks the button group's original button.
    void ResetButtonGroup();
    /// Clears the bound value of every item.
    void ResetChildBindData();
    /// [Limit: 0..1] Scroll position; nothing in a list without a scroll view.
    virtual void SetHorizontal(float /*normalized*/) {}
    virtual void SetVertical(float /*normalized*/) {}

    void SetOnWrap(WrapCallback callback) { m_onWrap = std::move(callback); }
    void SetOnWrap(std::function<void(const UIArgs&, UIWrapComponent*)> callback, UIArgs args);
    void SetOnRefresh(RefreshCallback callback) { m_onRefresh = std::move(callback); }
    void SetOnRefresh(std::function<void(const UIArgs&, UIWrapComponent*, int32_t, bool)> callback, UIArgs args);
    void SetOnClick(ClickCallback callback) { m_onClick = std::move(callback); }
    void SetOnClick(std::function<void(const UIArgs&, UIWrapComponent*, UIToggleButton*, int32_t, bool)> callback,
                    UIArgs args);

    const std::vector<UIWrapComponent*>& Items() const { return m_items; }
    UIButtonGroup* GetButtonGroup() const { return m_btnGroup.get(); }
    int32_t MinIndex() const { return min_index; }
    int32_t MaxIndex() const { return max_index; }
    int32_t CheckedIndex() const { return m_curCheckIndex; }

    void OnComponentDestroy(UIBaseComponent* component) override;

protected:
    /// Makes the item of child `child_index`.
    void WrapItem(int32_t child_index);
    /// The item shows `real_index` (nothing outside the data); buttons follow the checked entry.
    void UpdateItem(UIWrapComponent* item, int32_t real_index);
    /// The item shows `real_index` again, buttons untouched.
    void RefreshItem(UIWrapComponent* item, int32_t real_index);
    bool InRange(int32_t index) const { return index >= min_index && index <= max_index; }
    void OnDestroyed() override;

    int32_t min_index = 0;
    int32_t max_index = -1;
    const UIComponentClass* m_wrapClass = nullptr;
    UIArgs m_wrapArgs;
    std::unique_ptr<UIButtonGroup> m_btnGroup;
    int32_t m_curCheckIndex = -1;
    std::vector<UIWrapComponent*> m_items;

private:
    void ShowIndex(UIWrapComponent* item, int32_t real_index, bool check);
    void ButtonGroupOnClick(UIToggleButton* button, bool checked);

    WrapCallback m_onWrap;
    RefreshCallback m_onRefresh;
    ClickCallback m_onClick;
};

}  // namespace Korvane
