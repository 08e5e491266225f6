#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "game/ui/framework/UIBaseContainer.h"
#include "game/ui/framework/UIListenerBook.h"

namespace Korvane {

class UIAnimation;
class UIBaseCtrl;
class UIBaseModel;
class UICanvas;
class UILayer;

/// A window's view: the root of its component tree, held by the window's layer. Created when
/// the template arrives (it finds its scene object under the layer by the window name, gives
/// it a canvas of its own and, when the template holds a clip player, a show/hide player), and
/// enabled and disabled with its scene object. While enabled it owns a block of sorting
/// orders of its layer starting at `base_order`. See UIBaseModel.h for the hook order.
class UIBaseView : public UIBaseContainer {
public:
    UIBaseView(IHolder* layer, std::string ui_name, UIBaseModel* model, UIBaseCtrl* ctrl);
    ~UIBaseView() override;

    UIBaseModel* model;
    UIBaseCtrl* ctrl;
    /// The view's own canvas (after OnCreate).
    UICanvas* canvas = nullptr;
    /// The show/hide player, or none when the template has no clip player.
    UIAnimation* animation = nullptr;
    /// First sorting order of the view's block in its layer (while enabled).
    int32_t base_order = 0;

    void OnCreate(const UIArgs& args) override;
    /// Takes a sorting block, enables the children, then OnAddListener.
    void OnEnabled() override;
    /// OnRemoveListener, disables the children, gives the sorting block back.
    void OnDisabled() override;

    virtual void OnAddListener() {}
    virtual void OnRemoveListener() {}
    /// When active: plays clip 0 and runs OnShow at its end, or runs OnShow at once.
    virtual void Show();
    virtual void OnShow() {}
    /// When active: plays clip 1 and runs OnHide at its end, or runs OnHide at once.
    virtual void Hide();
    /// Deactivates the view.
    virtual void OnHide();

    /// Scene object on and OnEnabled, when it is off.
    void Activate();
    /// OnDisabled and scene object off, when it is on.
    void Deactivate();

    /// The layer holding the view.
    UILayer* GetLayer() const;
    const std::string& WindowName() const { return m_windowName; }
    /// Listeners registered with the UI message center (for tests and diagnostics).
    std::size_t UIListenerCount(std::string_view msg_name) const { return m_uiCallback.Count(msg_name); }

protected:
    template <class... A>
    [[nodiscard]] bool AddUIListener(std::string_view msg_name, eng::Delegate<void(A...)> callback) {
        return m_uiCallback.Add(msg_name, std::move(callback));
    }
    template <class T, class C, class... A>
    [[nodiscard]] bool AddUIListener(std::string_view msg_name, T* object, void (C::*method)(A...)) {
        return AddUIListener(msg_name, eng::Delegate<void(A...)>(object, method));
    }
    /// Removes the last registration this view made under `msg_name` (reported when there is none).
    void RemoveUIListener(std::string_view msg_name);
    void OnDestroyed() override;

private:
    std::string m_windowName;
    UIListenerBook m_uiCallback{UIListenerBook::Center::UI};
    bool m_enabled = false;
};

}  // namespace Korvane
