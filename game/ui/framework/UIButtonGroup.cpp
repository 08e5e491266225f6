/*
 * Makes a set of buttons behave as a single choice. AddComponent routes each button's click into
 * ClickOn, which unchecks the old toggle, runs the click callback and checks the new one.
 * Selection by path, by bound value and by reset ends in the same method, so m_current changes
 * there, apart from being cleared on creation and destruction.
 */
#include "game/ui/framework/UIButtonGroup.h"

#include "game/runtime/Logger.h"

namespace Korvane {

void UIButtonGroup::OnCreate(const UIArgs& args) {
    UIBaseContainer::OnCreate({});
    m_current = nullptr;
    m_originalName.clear();
    m_onClick = nullptr;
    m_onCheck = nullptr;
    if (const std::string* original = UIArg<std::string>(args, 1)) m_originalName = *original;
    if (const UIComponentClass* const* cls = UIArg<const UIComponentClass*>(args, 0); cls && *cls) {
        // Index 0 is the class and 1 the original name. Of four arguments, those at 2 and 3 go to
        // the buttons; with two or fewer, the rest is empty.
        const UIArgs rest(args.size() > 2 ? args.begin() + 2 : args.end(), args.end());
        SetChildButton(**cls, rest);
    }
}

UIBaseComponent* UIButtonGroup::AddComponent(const UIComponentClass& cls, UILocator var_arg, const UIArgs& args) {
    UIBaseComponent* component = UIBaseContainer::AddComponent(cls, std::move(var_arg), args);
    if (auto* button = dynamic_cast<UIButton*>(component)) {
        // The cast to the base type selects the component alternative of UILocator.
        button->SetOnClick([this, button] { ClickOn(static_cast<UIBaseComponent*>(button)); });
        if (auto* toggle = dynamic_cast<UIToggleButton*>(button)) {
            toggle->SetOnCheck([this, toggle](bool checked) { OnCheckCallback(toggle, checked); });
            toggle->SetCheck(false);
        }
    } else {
        Logger::LogError("AddComponent : error type! {0} ", cls.Name());
    }
    return component;
}

void UIButtonGroup::SetChildButton(const UIComponentClass& cls, const UIArgs& args) {
    const eng::Transform* node = GetTransform();
    const int count = node ? node->ChildCount() : 0;
    for (int32_t i = 0; i < count; ++i) AddComponent(cls, i, args);
}

bool UIButtonGroup::ClickOn(const UILocator& target) {
    if (UIToggleButton* previous = m_current) {
        // Cleared before the uncheck, so a check callback run by it sees no current button. A
        // target that fails below therefore leaves the group with nothing checked.
        m_current = nullptr;
        previous->SetCheck(false);
    }
    if (std::holds_alternative<std::monostate>(target)) return false;
    UIBaseComponent* component = nullptr;
    if (const auto* path = std::get_if<std::string>(&target)) {
        component = GetComponent(*path);
    } else if (auto* const* c = std::get_if<UIBaseComponent*>(&target)) {
        component = *c;
    }
    auto* button = dynamic_cast<UIButton*>(component);
    if (!button) {
        Logger::LogError("ClickOn cmp_target type err!");
        return false;
    }
    // Runs before the new toggle is checked, so GetCurrent is still null here unless the callback
    // itself selects something.
    if (m_onClick) m_onClick(button);
    if (auto* toggle = dynamic_cast<UIToggleButton*>(button); toggle && toggle->GetGameObject()) {
        m_current = toggle;
        toggle->SetCheck(true);
    }
    // A plain button runs its callback but never becomes current, so clicking one normally returns
    // false.
    return m_current != nullptr;
}

bool UIButtonGroup::ClickOnBindData(const UIBindData& data) {
    UIBaseComponent* found = nullptr;
    ForEachRegistered([&](UIBaseComponent* c) {
        if (c->GetBindData() != data) return false;
        found = c;
        return true;
    });
    // Without a match the current button stays checked, unlike a bad target given to ClickOn.
    return found ? ClickOn(found) : false;
}

void UIButtonGroup::ResetToBeginning() {
    if (m_originalName.empty())
        ClickOn(std::monostate{});
    else
        ClickOn(m_originalName);
}

void UIButtonGroup::SetOnClick(std::function<void(const UIArgs&, UIButton*)> callback, UIArgs args) {
    if (!callback) return SetOnClick(ClickCallback());
    m_onClick = [callback = std::move(callback), args = std::move(args)](UIButton* b) { callback(args, b); };
}

void UIButtonGroup::SetOnCheck(std::function<void(const UIArgs&, UIToggleButton*, bool)> callback, UIArgs args) {
    if (!callback) return SetOnCheck(CheckCallback());
    m_onCheck = [callback = std::move(callback), args = std::move(args)](UIToggleButton* b, bool checked) {
        callback(args, b, checked);
    };
}

void UIButtonGroup::OnCheckCallback(UIToggleButton* button, bool checked) {
    if (m_onCheck) m_onCheck(button, checked);
}

void UIButtonGroup::OnComponentDestroy(UIBaseComponent* component) {
    // Forgotten here so that a later ClickOn does not uncheck a destroyed button.
    if (component == m_current) m_current = nullptr;
    UIBaseContainer::OnComponentDestroy(component);
}

void UIButtonGroup::OnDestroyed() {
    m_current = nullptr;
    m_onClick = nullptr;
    m_onCheck = nullptr;
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
