#pragma once
// Window bases: every window is a model (state, message listening), a controller (the user's
// actions) and a view (the component tree on the window's scene object), made by the window
// manager from the window table.
//
// How this works: the manager drives the hooks in a fixed order. First open: model
// constructed → model OnCreate → controller → view constructed → "UIFrameOnWindowCreeate" →
// model OnEnabled(args), OnAddListener → (template arrives) → view OnCreate → view OnEnabled,
// OnAddListener → "UIFrameOnWindowOpen". Close: model OnRemoveListener, OnDisabled → view
// OnRemoveListener, children disabled, sorting block returned, scene object off →
// "UIFrameOnWindowClose". Destroy: close → "UIFrameOnWindowDestroy" → scene object back to
// the pool → model Delete (unless kept) → controller Delete → view Delete. So a model's
// OnEnabled runs before its view exists on the first open.
//
// Models and views register message listeners through their own helpers, which remember each
// registration; whatever is still registered when they are deleted is taken back then.

#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "game/runtime/IDelete.h"
#include "game/ui/framework/UIArgs.h"
#include "game/ui/framework/UIListenerBook.h"

namespace Korvane {

class UIBaseModel : public IDelete {
public:
    explicit UIBaseModel(std::string ui_name);
    ~UIBaseModel() override;

    /// The window name.
    const std::string& Name() const { return m_uiName; }

    /// Runs once, right after construction (a kept model is not created again).
    virtual void OnCreate() {}
    /// The window opens; `args` are those given to OpenWindow.
    virtual void OnEnabled(const UIArgs& /*args*/) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAddListener() {}
    virtual void OnRemoveListener() {}
    /// OnDestroyed, then every listener still registered is removed.
    void Delete() override;

    /// Called by the window manager: OnEnabled(args), then OnAddListener.
    void Activate(const UIArgs& args);
    /// Called by the window manager: OnRemoveListener, then OnDisabled.
    void Deactivate();

    /// Listeners registered with the UI message center (for tests and diagnostics).
    std::size_t UIListenerCount(std::string_view msg_name) const { return m_uiCallback.Count(msg_name); }

protected:
    /// Registers with the UI message center and remembers the registration.
    template <class... A>
    [[nodiscard]] bool AddUIListener(std::string_view msg_name, eng::Delegate<void(A...)> callback) {
        return m_uiCallback.Add(msg_name, std::move(callback));
    }
    template <class T, class C, class... A>
    [[nodiscard]] bool AddUIListener(std::string_view msg_name, T* object, void (C::*method)(A...)) {
        return AddUIListener(msg_name, eng::Delegate<void(A...)>(object, method));
    }
    /// Removes the last registration this model made under `msg_name` (reported when there is none).
    void RemoveUIListener(std::string_view msg_name);
    /// Registers with DataCenter and remembers the registration.
    template <class... A>
    [[nodiscard]] bool AddDataListener(std::string_view msg_name, eng::Delegate<void(A...)> callback) {
        return m_dataCallback.Add(msg_name, std::move(callback));
    }
    template <class T, class C, class... A>
    [[nodiscard]] bool AddDataListener(std::string_view msg_name, T* object, void (C::*method)(A...)) {
        return AddDataListener(msg_name, eng::Delegate<void(A...)>(object, method));
    }
    /// Removes the last DataCenter registration this model made under `msg_name`.
    void RemoveDataListener(std::string_view msg_name);
    /// Broadcasts on the UI message center.
    void UIBroadcast(std::string_view msg_name, UIArgSpan args = {});

private:
    std::string m_uiName;
    UIListenerBook m_uiCallback{UIListenerBook::Center::UI};
    UIListenerBook m_dataCallback{UIListenerBook::Center::Data};
    bool m_deleted = false;
};

}  // namespace Korvane
