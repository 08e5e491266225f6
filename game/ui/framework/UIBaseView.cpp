/*
 * Builds a window's root view and moves it between its shown and hidden states. OnCreate adds the
 * canvas and optional animation and fits the rectangle; Activate and Deactivate then switch the
 * scene object together with the enabled state. A sorting block is borrowed from the layer for as
 * long as the view is enabled. Show and Hide play a clip when they can and finish in OnShow or
 * OnHide.
 */
#include "game/ui/framework/UIBaseView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/CanvasScaler.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIAnimation.h"
#include "game/ui/framework/UICanvas.h"
#include "game/ui/framework/UILayer.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

UIBaseView::UIBaseView(IHolder* layer, std::string ui_name, UIBaseModel* model, UIBaseCtrl* ctrl)
    : UIBaseContainer(layer, ui_name), model(model), ctrl(ctrl), m_windowName(std::move(ui_name)) {}

UIBaseView::~UIBaseView() = default;

// Null when the holder is not a UILayer, so callers check the result.
UILayer* UIBaseView::GetLayer() const { return dynamic_cast<UILayer*>(GetHolder()); }

void UIBaseView::OnCreate(const UIArgs& /*args*/) {
    UIBaseContainer::OnCreate({});
    eng::GameObject* go = GetGameObject();
    if (!go) return;
    canvas = AddComponent<UICanvas>(std::string(), UIArgs{int32_t{0}});
    animation = go->GetComponentInChildren<eng::ClipPlayer>(true) ? AddComponent<UIAnimation>(std::string()) : nullptr;

    if (eng::RectTransform* rect = GetRectTransform()) {
        const UIManager* manager = UIManager::Current();
        if (manager && manager->FixedResolution) {
            eng::Vector2 size = manager->Resolution;
            // The reference resolution of the layer's scaler, when there is one, takes precedence
            // over the manager's own.
            if (const UILayer* layer = GetLayer(); layer && layer->NativeCanvasScaler())
                size = layer->NativeCanvasScaler()->referenceResolution;
            rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, rect->GetPivot(), size, {});
        } else {
            // Anchors running from 0 to 1 on both axes make the view stretch with its parent.
            rect->Set({0.f, 0.f}, {1.f, 1.f}, rect->GetPivot(), {}, {});
        }
        rect->SetLocalScale({1.f, 1.f, 1.f});
        const eng::Vector3 p = rect->GetLocalPosition();
        if (p.z != 0.f) rect->SetLocalPosition({p.x, p.y, 0.f});
    }
}

void UIBaseView::OnEnabled() {
    if (m_enabled) return;
    m_enabled = true;
    // The block must be taken before the children are enabled, because UICanvas::OnEnabled adds
    // base_order to its own order.
    if (UILayer* layer = GetLayer()) base_order = layer->PopWindowOder();
    UIBaseContainer::OnEnabled();
    OnAddListener();
}

void UIBaseView::OnDisabled() {
    if (!m_enabled) return;
    m_enabled = false;
    OnRemoveListener();
    UIBaseContainer::OnDisabled();
    if (UILayer* layer = GetLayer()) layer->PushWindowOrder(base_order);
}

void UIBaseView::Activate() {
    eng::GameObject* go = GetGameObject();
    if (!go || go->ActiveSelf()) return;
    go->SetActive(true);
    OnEnabled();
}

void UIBaseView::Deactivate() {
    eng::GameObject* go = GetGameObject();
    if (!go || !go->ActiveSelf()) return;
    OnDisabled();
    go->SetActive(false);
}

void UIBaseView::Show() {
    if (!GetActive()) return;
    // When Play returns true, OnShow is left to the callback; otherwise it runs directly below.
    if (animation && animation->Play(0, [this] { OnShow(); })) return;
    OnShow();
}

void UIBaseView::Hide() {
    if (!GetActive()) return;
    if (animation && animation->Play(1, [this] { OnHide(); })) return;
    OnHide();
}

// Hide ends here, so the scene object stays active while clip 1 plays.
void UIBaseView::OnHide() { Deactivate(); }

void UIBaseView::RemoveUIListener(std::string_view msg_name) {
    if (!m_uiCallback.RemoveLast(msg_name))
        Logger::LogError("RemoveUIListener : the view {0} holds no listener of {1}", m_windowName, std::string(msg_name));
}

void UIBaseView::OnDestroyed() {
    // A view deleted while enabled still gives its sorting block back.
    if (m_enabled) OnDisabled();
    m_uiCallback.RemoveAll();
    // Cleared only after OnDisabled, so a subclass's OnRemoveListener can still use the model and
    // controller.
    model = nullptr;
    ctrl = nullptr;
    canvas = nullptr;
    animation = nullptr;
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
