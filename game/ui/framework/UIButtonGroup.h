#pragma once
#include <functional>
#include <string>

#include "game/ui/framework/UIBaseContainer.h"
#include "game/ui/framework/UIToggleButton.h"

namespace Korvane {

/// Keeps one toggle button of a set checked. Every button added gets `ClickOn(itself)` as its
/// click callable; toggle buttons also report their check changes to the check callable and
/// start unchecked. Creation arguments (all optional): [button class (`const
/// UIComponentClass*`), original name (std::string), button args...]: with a class, one button
/// of it is added on every child of the group's node.
class UIButtonGroup : public UIBaseContainer {
public:
    using ClickCallback = std::function<void(UIButton*)>;
    using CheckCallback = std::function<void(UIToggleButton*, bool)>;

    UIButtonGroup(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// Adds as a container does, then wires buttons (a non-button is reported, and stays).
    UIBaseComponent* AddComponent(const UIComponentClass& cls, UILocator var_arg, const UIArgs& args = {}) override;
    using UIBaseContainer::AddComponent;

    /// One button of `cls` on every child of the group's node.
    void SetChildButton(const UIComponentClass& cls, const UIArgs& args = {});
    template <class T>
    void SetChildButton(const UIArgs& args = {}) {
        SetChildButton(UIComponentClass::Of<T>(), args);
    }
    /// Unchecks the current button, then clicks the target (a registered path, or a
    /// component): its click callback runs and a toggle button with a scene object becomes the
    /// checked current one. True when there is a current button afterwards; a bad target is
    /// reported.
    bool ClickOn(const UILocator& target);
    /// Clicks the first registered component whose bound value equals `data`; true when a
    /// button is current afterwards.
    bool ClickOnBindData(const UIBindData& data);
    /// The button a reset checks (none: a reset only unchecks).
    void SetOriginal(std::string name) { m_originalName = std::move(name); }
    const std::string& GetOriginal() const { return m_originalName; }
    void ResetToBeginning();
    UIToggleButton* GetCurrent() const { return m_current; }

    void SetOnClick(ClickCallback callback) { m_onClick = std::move(callback); }
    void SetOnClick(std::function<void(const UIArgs&, UIButton*)> callback, UIArgs args);
    void SetOnCheck(CheckCallback callback) { m_onCheck = std::move(callback); }
    void SetOnCheck(std::function<void(const UIArgs&, UIToggleButton*, bool)> callback, UIArgs args);

    void OnComponentDestroy(UIBaseComponent* component) override;

protected:
    void OnDestroyed() override;

private:
    void OnCheckCallback(UIToggleButton* button, bool checked);

    UIToggleButton* m_current = nullptr;
    std::string m_originalName;
    ClickCallback m_onClick;
    CheckCallback m_onCheck;
};

}  // namespace Korvane
