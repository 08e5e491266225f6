#pragma once
#include <functional>

#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/UIBaseContainer.h"

namespace Korvane {

/// Wraps the engine button on its part (or below it, at the optional sub-path given as the
/// first creation argument). Without a button the wrapper is inert: not interactable, its
/// setters do nothing; `Click` still runs the stored callable.
class UIButton : public UIBaseContainer {
public:
    UIButton(IHolder* holder, UILocator var_arg) : UIBaseContainer(holder, std::move(var_arg)) {}
    ~UIButton() override;

    void OnCreate(const UIArgs& args) override;

    bool GetInteractable() const;
    void SetInteractable(bool interactable);
    /// Runs the stored click callable (as a press of the button would).
    void Click();
    /// Stores `callback` as the click callable and attaches it to the button. Earlier callables
    /// stay attached; deletion detaches only the last one stored.
    void SetOnClick(std::function<void()> callback);
    /// The same with bound arguments: `callback(args)`.
    void SetOnClick(std::function<void(const UIArgs&)> callback, UIArgs args);

    eng::Button* NativeButton() const { return m_nativeButton.Get(); }

protected:
    void OnDestroyed() override;

private:
    void Detach();
    eng::Ref<eng::Button> m_nativeButton;
    eng::Delegate<void()> m_onClick;
};

}  // namespace Korvane
