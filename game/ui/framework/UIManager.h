#pragma once
// The window manager.
//
// How this works: a window is named by a string; the window table (UIConfig) gives it a
// layer, a template and its model, controller and view classes. The first OpenWindow of a
// name makes a record (UIWindow) with the three objects, activates the model and asks the
// resource pool for the template instance; when it arrives (at once from the pool's cache, or
// in a later frame) it is put under the layer, named after the window, the view is created on
// it and, if the window is still open, shown. Close deactivates model and view; destroy closes,
// gives the scene object back to the pool and deletes the three objects (a kept model
// survives and is reused by the next record of the name). Windows live on six layer canvases
// (UILayers) under the persistent "UIRoot"; inside a layer each shown window takes the next
// block of 10 sorting orders, so the window shown last is on top. The manager also hosts the
// UI message center between models and views.
//
// Misuse (unknown windows, loads that yield nothing) is reported through Logger.LogError and
// the operation is skipped. Main thread only. Opening and closing a built window does not
// allocate.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "game/runtime/IWindowManager.h"
#include "game/runtime/Singleton.h"
#include "game/ui/framework/IHolder.h"
#include "game/ui/framework/UIArgs.h"
#include "game/ui/framework/UILayer.h"
#include "game/ui/framework/UILayers.h"
#include "game/ui/framework/UIMessageCenter.h"
#include "game/ui/framework/UIWindow.h"

namespace Korvane {

class UIManager : public Singleton<UIManager>, public IHolder, public IWindowManager {
public:
    static constexpr const char* UIRootPath = "UIRoot";
    static constexpr const char* EventSystemPath = "EventSystem";
    static constexpr const char* UICameraPath = "UIRoot/UICamera";
    static constexpr const char* MaskLayerName = "MaskLayer";
    static constexpr const char* EdgeMaskName = "EdgeMask";
    /// Sorting orders reserved per shown window.
    static constexpr int32_t MaxOderPerWindow = 10;

    UIManager();
    ~UIManager() override;

    /// Makes the runtime's start-up and scene helper reach this manager (WindowManagerAccess).
    static void InstallAsWindowManager();

    /// [Units: pixels] Reference resolution of every layer scaler; set before Startup.
    eng::Vector2 Resolution{1024.f, 768.f};
    /// Windows keep the reference size, centred, with edge masks, instead of stretching.
    bool FixedResolution = false;

    // IWindowManager
    void SetResolution(eng::Vector2 resolution) override { Resolution = resolution; }
    void SetFixedResolution(bool fixed) override { FixedResolution = fixed; }
    /// Finds "UIRoot" and its camera, keeps them and "EventSystem" across scene changes,
    /// builds the layers and fits them to the screen.
    void Startup() override;
    void DestroyWindowExceptLayer(std::string_view layer, bool include_keep_model) override;

    /// Opens the window (closing it first if it is open); `args` reach the model's OnEnabled.
    /// Null, with a report, for a name without a window-table entry.
    UIWindow* OpenWindow(std::string_view ui_name, const UIArgs& args = {});
    /// Closes the window if it is open.
    void CloseWindow(std::string_view ui_name);
    void CloseWindowByLayer(const UILayers::Layer& layer);
    void CloseWindowExceptLayer(const UILayers::Layer& layer);
    void CloseAllWindows();
    /// Closes the window and destroys its record; the model survives when it is kept, unless
    /// `include_keep_model`.
    void DestroyWindow(std::string_view ui_name, bool include_keep_model);
    void DestroyWindowByLayer(const UILayers::Layer& layer, bool include_keep_model);
    void DestroyWindowExceptLayer(const UILayers::Layer& layer, bool include_keep_model);
    void DestroyAllWindow(bool include_keep_model);
    /// The view's show step (clip 0, then OnShow) / hide step (clip 1, then OnHide).
    void ShowWindow(std::string_view ui_name);
    void HideWindow(std::string_view ui_name);

    UIWindow* GetWindow(std::string_view ui_name) const;
    /// The window only if its `Active` equals `active`.
    UIWindow* GetWindow(std::string_view ui_name, bool active) const;
    /// ... and only if its view's scene object is active exactly when `view_active`.
    UIWindow* GetWindow(std::string_view ui_name, bool active, bool view_active) const;

    /// Keeps the window's model across the destruction of its window (or stops keeping it).
    void SetKeepModel(std::string_view ui_name, bool keep);
    UIBaseModel* GetKeepModel(std::string_view ui_name) const;

    /// Waits until the open window of that name has its scene object (start it on a behaviour).
    eng::Routine WaitForViewCreated(std::string ui_name);

    // The UI message center.
    template <class... A>
    [[nodiscard]] bool AddListener(std::string_view e_type, eng::Delegate<void(A...)> e_listener) {
        return m_uiMessageCenter.AddListener(e_type, std::move(e_listener));
    }
    template <class... A>
    bool RemoveListener(std::string_view e_type, const eng::Delegate<void(A...)>& e_listener) {
        return m_uiMessageCenter.RemoveListener(e_type, e_listener);
    }
    void Broadcast(std::string_view e_type, UIArgSpan args = {}) { m_uiMessageCenter.Broadcast(e_type, args); }
    void Broadcast(std::string_view e_type, std::initializer_list<std::any> args) {
        m_uiMessageCenter.Broadcast(e_type, args);
    }
    UIMessageCenter& MessageCenter() { return m_uiMessageCenter; }

    /// Deletes every window (kept models included), the layers and the message center's chains.
    void Dispose() override;

    UILayer* GetLayer(std::string_view layer_name) const;
    eng::Camera* GetUICamera() const { return m_uiCamera.Get(); }
    /// 0 (match width) when the screen is at least as tall as the reference resolution, else 1.
    float MatchFactor() const;
    std::size_t WindowCount() const { return m_windows.size(); }

    // IHolder: the root of the holder chain ("UIRoot").
    IHolder* GetHolder() const override { return nullptr; }
    void SetHolder(IHolder*) override {}
    eng::Transform* GetTransform() const override { return m_root ? &m_root->GetTransform() : nullptr; }
    void SetTransform(eng::Transform* node) override { m_root = node ? &node->GetGameObject() : nullptr; }
    eng::GameObject* GetGameObject() const override { return m_root.Get(); }
    void SetGameObject(eng::GameObject* gameObject) override { m_root = gameObject; }

private:
    UIWindow* InitWindow(std::string_view ui_name);
    void ActivateWindow(UIWindow& window, const UIArgs& args);
    void ShowView(UIWindow& window);
    void OnTemplateArrived(const std::string& ui_name, uint64_t serial, eng::GameObject* instance);
    void DestroyRecord(std::map<std::string, std::unique_ptr<UIWindow>, std::less<>>::iterator it,
                       bool include_keep_model);
    void FixedMask();
    void BroadcastWindow(const char* message, UIWindow& window);
    template <class Pred>
    void CloseWhere(Pred pred);
    template <class Pred>
    void DestroyWhere(Pred pred, bool include_keep_model);

    UIMessageCenter m_uiMessageCenter;
    std::map<std::string, std::unique_ptr<UIWindow>, std::less<>> m_windows;
    std::map<std::string, std::unique_ptr<UILayer>, std::less<>> m_layers;
    std::map<std::string, std::shared_ptr<UIBaseModel>, std::less<>> m_keepModel;
    eng::Ref<eng::GameObject> m_root;
    eng::Ref<eng::GameObject> m_cameraGo;
    eng::Ref<eng::Camera> m_uiCamera;
    uint64_t m_nextSerial = 1;
};

}  // namespace Korvane
