/*
 * Feeds data indices to a fixed set of item components and keeps an optional group of toggle
 * buttons in step with them. `SetWrap` builds the items, `SetLength` sets the index range, and
 * `ResetToBeginning` then shows entry i on item i. An item and its button are paired by a shared
 * name, while the button's bind data carries the data index. A click returns through
 * `ButtonGroupOnClick`, which records the checked entry before passing it to the item and the
 * callback.
 */
#include "game/ui/framework/UIWrapGroup.h"

#include <string>

#include "game/runtime/Logger.h"

namespace Korvane {

// The class is kept by address, so `item_class` must outlive the list; the arguments are copied.
void UIWrapGroup::SetWrap(const UIComponentClass& item_class, const UIArgs& args) {
    m_wrapClass = &item_class;
    m_wrapArgs = args;
    const eng::Transform* node = GetTransform();
    const int count = node ? node->ChildCount() : 0;
    for (int32_t i = 0; i < count; ++i) WrapItem(i);
}

void UIWrapGroup::WrapItem(int32_t child_index) {
    if (!m_wrapClass) return;
    auto* item = dynamic_cast<UIWrapComponent*>(AddComponent(*m_wrapClass, child_index, m_wrapArgs));
    if (!item) {
        Logger::LogError("SetWrap : {0} is not a list item class (UIWrapComponent)", m_wrapClass->Name());
        return;
    }
    // The item is listed before its hooks run, so a hook reading `Items()` already finds it.
    m_items.push_back(item);
    item->OnWrap();
    if (m_onWrap) m_onWrap(item);
}

// Length 3 gives max_index 2, so items 0 to 2 are switched on and the rest off. Length 0 gives -1,
// and `InRange` then refuses every index.
void UIWrapGroup::SetLength(int32_t length) {
    min_index = 0;
    max_index = length - 1;
    // The cast keeps the comparison signed; against an unsigned i, a max_index of -1 would become
    // huge and show every item.
    for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i]->SetActive(static_cast<int32_t>(i) <= max_index);
}

UIButtonGroup* UIWrapGroup::AddButtonGroup(const UIComponentClass* toggle_class, const UIArgs& args) {
    if (m_btnGroup) m_btnGroup->Delete();
    m_btnGroup = std::make_unique<UIButtonGroup>(this, std::string());
    UIArgs creation{toggle_class, std::string()};
    creation.insert(creation.end(), args.begin(), args.end());
    // Without a toggle class the group is created with no arguments at all, and `args` is dropped
    // too.
    if (!toggle_class) creation.clear();
    m_btnGroup->OnCreate(creation);
    m_btnGroup->SetName("__btngroup", false);
    m_btnGroup->SetOnCheck([this](UIToggleButton* button, bool checked) { ButtonGroupOnClick(button, checked); });
    return m_btnGroup.get();
}

UIBaseComponent* UIWrapGroup::AddButton(const UIComponentClass& toggle_class, UILocator var_arg, int32_t virtual_index,
                                        const UIArgs& args) {
    if (!m_btnGroup) AddButtonGroup(nullptr);
    UIBaseComponent* button = m_btnGroup->AddComponent(toggle_class, std::move(var_arg), args);
    bool duplicate = false;
    m_btnGroup->Walk([&](UIBaseComponent* other) {
        const int32_t* bound = UIBoundIndex(other->GetBindData());
        duplicate = other != button && bound && *bound == virtual_index;
        // `duplicate` is overwritten on each visit, so a match has to end the walk.
        return duplicate;
    });
    if (duplicate) Logger::LogError("Aready exists virtual index : {0}", virtual_index);
    button->SetBindData(virtual_index);
    return button;
}

// Only a button outside the list is found by name here: -2 passes on the name of the button bound
// to -2. For 3 the name stays empty, and `UpdateItem` clicks the button of whichever item shows
// entry 3.
void UIWrapGroup::SetOriginal(int32_t original_index) {
    if (m_btnGroup) {
        std::string name;
        if (original_index < 0) {
            m_btnGroup->Walk([&](UIBaseComponent* c) {
                const int32_t* bound = UIBoundIndex(c->GetBindData());
                if (!bound || *bound != original_index) return false;
                name = c->GetName();
                return true;
            });
        }
        m_btnGroup->SetOriginal(std::move(name));
    }
    m_curCheckIndex = original_index;
}

// The button group is reset before the items are filled, because `UpdateItem` clicks the checked
// entry's button only while the group has no current one.
void UIWrapGroup::ResetToBeginning() {
    ResetChildBindData();
    ResetButtonGroup();
    WrapContent(true);
}

void UIWrapGroup::ResetButtonGroup() {
    if (m_btnGroup) m_btnGroup->ResetToBeginning();
}

void UIWrapGroup::ResetChildBindData() {
    for (UIWrapComponent* item : m_items) item->SetBindData(std::monostate{});
}

void UIWrapGroup::WrapContent(bool /*force_reset*/) {
    int32_t index = 0;
    for (UIWrapComponent* item : m_items) UpdateItem(item, index++);
}

void UIWrapGroup::RefreshContent() {
    int32_t index = 0;
    for (UIWrapComponent* item : m_items) RefreshItem(item, index++);
}

// The item's own hook runs first, so the callback can override what it set.
void UIWrapGroup::ShowIndex(UIWrapComponent* item, int32_t real_index, bool check) {
    item->OnRefresh(real_index, check);
    if (m_onRefresh) m_onRefresh(item, real_index, check);
}

void UIWrapGroup::UpdateItem(UIWrapComponent* item, int32_t real_index) {
    if (!InRange(real_index)) return;
    if (eng::GameObject* go = item->GetGameObject()) go->SetName(std::to_string(real_index));
    const bool check = real_index == m_curCheckIndex;
    if (m_btnGroup) {
        if (auto* button = dynamic_cast<UIButton*>(m_btnGroup->GetComponent(item->GetName()))) {
            const int32_t* bound = UIBoundIndex(button->GetBindData());
            // The old index must be read before it is overwritten. With entry 3 checked, a button
            // moving from 3 to 9 becomes clickable again, and the one taking over 3 is locked. A
            // button staying on 3 is released and locked again.
            if (bound && *bound == m_curCheckIndex) button->SetInteractable(true);  // it leaves the checked entry
            button->SetBindData(real_index);
            if (check) {
                button->SetInteractable(false);
                // Needs the new bind data, since `ButtonGroupOnClick` reads the index from it.
                // Once a button is current, recycling does not click again.
                if (!m_btnGroup->GetCurrent()) m_btnGroup->ClickOn(item->GetName());
            }
        }
    }
    ShowIndex(item, real_index, check);
}

void UIWrapGroup::RefreshItem(UIWrapComponent* item, int32_t real_index) {
    if (!InRange(real_index)) return;
    if (eng::GameObject* go = item->GetGameObject()) go->SetName(std::to_string(real_index));
    ShowIndex(item, real_index, false);
}

// An unbound button is ignored. Unchecking leaves m_curCheckIndex alone, and a negative index
// reaches the callback with a null item.
void UIWrapGroup::ButtonGroupOnClick(UIToggleButton* button, bool checked) {
    const int32_t* bound = UIBoundIndex(button->GetBindData());
    if (!bound) return;
    const int32_t index = *bound;
    if (checked) m_curCheckIndex = index;
    UIWrapComponent* item = nullptr;
    if (index >= 0 && m_wrapClass) {
        item = dynamic_cast<UIWrapComponent*>(GetComponent(button->GetName(), m_wrapClass));
        if (item) item->OnClick(button, index, checked);
    }
    if (m_onClick) m_onClick(item, button, index, checked);
}

void UIWrapGroup::SetOnWrap(std::function<void(const UIArgs&, UIWrapComponent*)> callback, UIArgs args) {
    // An empty callback goes to the plain overload: wrapped in the lambda it would look set, and
    // calling it would throw.
    if (!callback) return SetOnWrap(WrapCallback());
    m_onWrap = [callback = std::move(callback), args = std::move(args)](UIWrapComponent* item) { callback(args, item); };
}

void UIWrapGroup::SetOnRefresh(std::function<void(const UIArgs&, UIWrapComponent*, int32_t, bool)> callback,
                               UIArgs args) {
    if (!callback) return SetOnRefresh(RefreshCallback());
    m_onRefresh = [callback = std::move(callback), args = std::move(args)](UIWrapComponent* item, int32_t index,
                                                                           bool check) { callback(args, item, index, check); };
}

void UIWrapGroup::SetOnClick(
    std::function<void(const UIArgs&, UIWrapComponent*, UIToggleButton*, int32_t, bool)> callback, UIArgs args) {
    if (!callback) return SetOnClick(ClickCallback());
    m_onClick = [callback = std::move(callback), args = std::move(args)](UIWrapComponent* item, UIToggleButton* button,
                                                                         int32_t index, bool check) {
        callback(args, item, button, index, check);
    };
}

void UIWrapGroup::OnComponentDestroy(UIBaseComponent* component) {
    // Removed before the base class handles it, so m_items keeps no pointer to a destroyed item. A
    // component that is not an item changes nothing.
    std::erase(m_items, component);
    UIBaseContainer::OnComponentDestroy(component);
}

void UIWrapGroup::OnDestroyed() {
    // The button group is outside the container's registry, so it has to be deleted here.
    if (m_btnGroup) m_btnGroup->Delete();
    m_btnGroup.reset();
    m_items.clear();
    m_onWrap = nullptr;
    m_onRefresh = nullptr;
    m_onClick = nullptr;
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
