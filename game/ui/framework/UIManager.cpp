/*
 * Keeps one record per window name and takes it through creation, opening, closing and
 * destruction. Startup must run first, because it builds the layers that InitWindow looks up.
 * OpenWindow makes the record if needed, activates the model, then shows the view at once or after
 * its template has loaded. Closing keeps the record and its scene object for the next open;
 * destroying gives them up. Each of these steps broadcasts a message whose listeners may change
 * the windows, so records are looked up again by name and serial afterwards.
 */
#include "game/ui/framework/UIManager.h"

#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/runtime/Logger.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/WindowManagerAccess.h"
#include "game/ui/framework/UIAnimationBindings.h"
#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

UIManager::UIManager() = default;
UIManager::~UIManager() { WindowManagerAccess::Leave(this); }

void UIManager::Init() { WindowManagerAccess::Set(this); }

// ---- start-up -------------------------------------------------------------------------------

void UIManager::Startup() {
    UIAnimationBindings::Register();
    eng::GameObject* root = eng::GameObject::Find(UIRootPath);
    if (!root) {
        Logger::LogError("UIManager.Startup : the scene object {0} is missing; an empty one is made", UIRootPath);
        root = eng::GameObject::Create(UIRootPath);
    }
    m_root = root;
    m_cameraGo = eng::GameObject::Find(UICameraPath);
    m_uiCamera = m_cameraGo ? m_cameraGo->GetComponent<eng::Camera>() : nullptr;

    // Both survive scene changes.
    root->GetTransform().SetParent(nullptr, true);
    eng::Object::MarkPersistent(root);
    if (eng::GameObject* events = eng::GameObject::Find(EventSystemPath)) {
        events->GetTransform().SetParent(nullptr, true);
        eng::Object::MarkPersistent(events);
    }

    // Layers already in m_layers are left out, so a repeated start-up does not build them twice.
    std::vector<const UILayers::Layer*> layers = UILayers::Choose(
        [this](const UILayers::Layer& l) { return !l.Name.empty() && m_layers.find(l.Name) == m_layers.end(); });
    UILayers::WalkSort(
        layers,
        [](const UILayers::Layer& a, const UILayers::Layer& b) {
            // Ascending base order, so SceneLayer (0) is created first and TopLayer (5000) last.
            return a.OrderInLayer < b.OrderInLayer ? -1 : a.OrderInLayer > b.OrderInLayer ? 1 : 0;
        },
        [this, root](const UILayers::Layer& definition) {
            const std::string name(definition.Name);
            // A layer object already placed under the root is reused; a new one gets its
            // RectTransform here, before UILayer puts a canvas on it.
            if (!root->GetTransform().Find(name)) {
                eng::GameObject* go = eng::GameObject::Create(name, &root->GetTransform());
                go->AddComponent<eng::RectTransform>();
            }
            auto layer = std::make_unique<UILayer>(this, name);
            layer->OnCreate(UIArgs{&definition});
            m_layers[name] = std::move(layer);
        });
    // Runs after the layers exist, because it also writes the resolution and match value into
    // their scalers.
    FixedMask();
}

float UIManager::MatchFactor() const {
    // Both sides are cast to float, since integer division would drop the fraction. The result is
    // 0 to fit the width and 1 to fit the height. For example, with a Resolution of 1080 by 1920
    // (ratio 1.78), a 1080 by 2400 screen (2.22) gives 0 and a 1536 by 2048 screen (1.33) gives 1.
    const float screen = static_cast<float>(eng::Screen::Height()) / static_cast<float>(eng::Screen::Width());
    return screen >= Resolution.y / Resolution.x ? 0.f : 1.f;
}

void UIManager::FixedMask() {
    eng::Transform* mask = m_cameraGo ? m_cameraGo->GetTransform().Find(MaskLayerName) : nullptr;
    // Without a mask object the fixed mode is switched off, which is what allows the branch below
    // to use mask without a null check.
    if (!mask) FixedResolution = false;
    const float match = MatchFactor();
    if (FixedResolution) {
        mask->GetGameObject().SetActive(true);
        if (auto* scaler = mask->GetGameObject().GetComponent<eng::CanvasScaler>()) {
            scaler->referenceResolution = Resolution;
            scaler->match = match;
        }
        if (eng::Transform* edge = mask->Find(EdgeMaskName)) {
            std::vector<eng::RectTransform*> rects;
            edge->GetGameObject().GetComponentsInChildren<eng::RectTransform>(rects, true);
            for (eng::RectTransform* rect : rects) rect->SetSizeDelta(Resolution);
        }
    } else if (mask) {
        mask->GetGameObject().SetActive(false);
    }
    // The layers follow the same resolution and match value whether or not the mask is shown.
    for (auto& [name, layer] : m_layers) {
        if (eng::CanvasScaler* scaler = layer->NativeCanvasScaler()) {
            scaler->referenceResolution = Resolution;
            scaler->match = match;
        }
    }
}

UILayer* UIManager::GetLayer(std::string_view layer_name) const {
    auto it = m_layers.find(layer_name);
    return it == m_layers.end() ? nullptr : it->second.get();
}

// ---- records --------------------------------------------------------------------------------

void UIManager::BroadcastWindow(const char* message, UIWindow& window) {
    // Listeners receive a UIWindow pointer. The argument lives on this stack frame, so the span
    // must not be kept after the broadcast.
    const std::any arg(&window);
    m_uiMessageCenter.Broadcast(message, UIArgSpan(&arg, 1));
}

UIWindow* UIManager::InitWindow(std::string_view ui_name) {
    const UIConfig::Config* config = UIConfig::Indexer()[ui_name];
    if (!config) {
        Logger::LogError("UIManager.OpenWindow : {0} has no entry in the window table", std::string(ui_name));
        return nullptr;
    }
    UILayer* layer = config->Layer ? GetLayer(config->Layer->Name) : nullptr;
    if (!layer) {
        Logger::LogError("UIManager.OpenWindow : the layer of {0} does not exist (Startup has not run)", config->Name);
        return nullptr;
    }
    auto record = std::make_unique<UIWindow>();
    UIWindow* window = record.get();
    window->Name = config->Name;
    // Tells this record from an earlier or later one of the same name, for loads and listeners
    // that outlast it.
    window->Serial = m_nextSerial++;
    window->Layer = layer;
    window->TemplatePath = config->TemplatePath;
    m_windows.emplace(config->Name, std::move(record));

    const UIClassRegistry& classes = UIClassRegistry::Instance();
    // A kept model returns with its state, and OnCreate is not run on it again.
    if (auto kept = m_keepModel.find(config->Name); kept != m_keepModel.end()) {
        window->Model = kept->second;
    } else {
        // In the record before OnCreate, so a model may keep itself from there.
        window->Model = classes.CreateModel(config->Model, config->Name);
        window->Model->OnCreate();
    }
    // The model comes first, then the controller that takes it, then the view that takes both.
    window->Ctrl = classes.CreateCtrl(config->Ctrl, window->Model.get());
    window->View = classes.CreateView(config->View, layer, config->Name, window->Model.get(), window->Ctrl.get());
    window->Active = false;
    BroadcastWindow(UIMessageNames::UIFRAME_ON_WINDOW_CREATE, *window);
    // Looked up again because a create listener may have destroyed the record; the caller then
    // gets null.
    return GetWindow(ui_name);
}

UIWindow* UIManager::OpenWindow(std::string_view ui_name, const UIArgs& args) {
    UIWindow* window = GetWindow(ui_name);
    // Opening an open window closes it first, so listeners see a close and then an open, and the
    // model is activated with the new arguments.
    if (window && window->Active) {
        CloseWindow(ui_name);
        window = GetWindow(ui_name);  // a close listener may have destroyed it
    }
    if (!window) window = InitWindow(ui_name);
    if (!window) return nullptr;
    ActivateWindow(*window, args);
    return GetWindow(ui_name);
}

void UIManager::ActivateWindow(UIWindow& window, const UIArgs& args) {
    // The model gets the arguments before the view is shown, also when the view still has to wait
    // for its template.
    window.Model->Activate(args);
    window.Active = true;
    // Nothing to load: there is no template, no view, or the scene object is still there from an
    // earlier open.
    if (window.TemplatePath.empty() || !window.View || window.View->GetGameObject()) {
        ShowView(window);
        return;
    }
    if (window.IsLoading) return;  // the load in flight shows it
    window.IsLoading = true;
    // The callback carries the name and serial instead of the record's address, since the record
    // may be gone by then. If serial 7 is destroyed during its load and the window is opened again
    // as serial 8, the answer for 7 does not match the new record.
    ResourcePool::Instance().GetInstanceAsync(
        window.TemplatePath, [this, name = window.Name, path = window.TemplatePath, serial = window.Serial](
                                 eng::GameObject* instance) { OnTemplateArrived(name, serial, instance); });
}

void UIManager::ShowView(UIWindow& window) {
    if (window.View) window.View->Activate();
    BroadcastWindow(UIMessageNames::UIFRAME_ON_WINDOW_OPEN, window);
}

void UIManager::OnTemplateArrived(const std::string& ui_name, uint64_t serial, eng::GameObject* instance) {
    auto it = m_windows.find(ui_name);
    UIWindow* window = it != m_windows.end() && it->second->Serial == serial ? it->second.get() : nullptr;
    if (!window) {
        // The record was destroyed while loading: the instance goes back unused.
        if (instance) ResourcePool::Instance().RecycleInstance(UIConfig::TemplatePathOf(ui_name), instance);
        return;
    }
    window->IsLoading = false;
    if (!instance) {
        // Not left loading for ever: the next open asks again.
        Logger::LogError("UIManager : the template {0} of window {1} could not be loaded", window->TemplatePath, ui_name);
        return;
    }
    // The manager's own node stands in when the record has no layer.
    eng::Transform* layerNode = window->Layer ? window->Layer->GetTransform() : GetTransform();
    instance->GetTransform().SetParent(layerNode, false);
    instance->SetName(ui_name);
    // The instance is active while the view's OnCreate runs and is then switched off, so it stays
    // hidden until ShowView activates the view.
    instance->SetActive(true);
    if (window->View) window->View->OnCreate({});
    instance->SetActive(false);
    // A window closed during the load keeps its instance unshown, and the next open finds it
    // ready.
    if (window->Active) ShowView(*window);
}

void UIManager::CloseWindow(std::string_view ui_name) {
    UIWindow* window = GetWindow(ui_name);
    // Closing an unknown or already closed window does nothing, so callers need not check first.
    if (!window || !window->Active) return;
    window->Model->Deactivate();
    if (window->View) window->View->Deactivate();
    // Not active before the message, so a listener that reopens it finds it closed.
    window->Active = false;
    BroadcastWindow(UIMessageNames::UIFRAME_ON_WINDOW_CLOSE, *window);
}

template <class Pred>
void UIManager::CloseWhere(Pred pred) {
    // Names are gathered before anything is closed, because close listeners may add or remove
    // records and so disturb a walk over m_windows.
    std::vector<std::string> names;
    for (const auto& [name, window] : m_windows)
        if (pred(*window)) names.push_back(name);
    for (const std::string& name : names) CloseWindow(name);
}

void UIManager::CloseWindowByLayer(const UILayers::Layer& layer) {
    CloseWhere([&](const UIWindow& w) { return w.Layer && w.Layer->Definition() && *w.Layer->Definition() == layer; });
}

void UIManager::CloseWindowExceptLayer(const UILayers::Layer& layer) {
    // The negation covers the whole test, so a window without a layer or definition is closed too.
    CloseWhere([&](const UIWindow& w) { return !(w.Layer && w.Layer->Definition() && *w.Layer->Definition() == layer); });
}

void UIManager::CloseAllWindows() {
    CloseWhere([](const UIWindow&) { return true; });
}

void UIManager::DestroyWindow(std::string_view ui_name, bool include_keep_model) {
    auto it = m_windows.find(ui_name);
    if (it != m_windows.end()) DestroyRecord(it, include_keep_model);
}

void UIManager::DestroyRecord(std::map<std::string, std::unique_ptr<UIWindow>, std::less<>>::iterator it,
                              bool include_keep_model) {
    // Copied, because the iterator may no longer be valid after the broadcasts below.
    const std::string name = it->first;
    const uint64_t serial = it->second->Serial;
    CloseWindow(name);
    UIWindow* window = GetWindow(name);
    if (!window || window->Serial != serial) return;  // a close listener got there first
    BroadcastWindow(UIMessageNames::UIFRAME_ON_WINDOW_DESTROY, *window);
    // Destroy listeners can change the map as well, so both the entry and its serial are checked
    // once more.
    it = m_windows.find(name);
    if (it == m_windows.end() || it->second->Serial != serial) return;
    // Taken out of the map before the teardown, so a lookup by name made meanwhile no longer finds
    // it. The local pointer keeps the parts alive until the function ends.
    std::unique_ptr<UIWindow> record = std::move(it->second);
    m_windows.erase(it);

    if (record->View)
        if (eng::GameObject* go = record->View->GetGameObject())
            ResourcePool::Instance().RecycleInstance(record->TemplatePath, go);
    auto kept = m_keepModel.find(name);
    // With the flag set, the model is forgotten and deleted even if kept. Without it, a kept model
    // stays in m_keepModel for the next InitWindow, and a model that was not kept is deleted.
    if (include_keep_model) {
        if (kept != m_keepModel.end()) m_keepModel.erase(kept);
        record->Model->Delete();
    } else if (kept == m_keepModel.end()) {
        record->Model->Delete();
    }
    if (record->Ctrl) record->Ctrl->Delete();
    if (record->View) record->View->Delete();
}

template <class Pred>
void UIManager::DestroyWhere(Pred pred, bool include_keep_model) {
    // Serials are stored with the names, so a window that a listener destroys and opens again
    // during this pass is spared.
    std::vector<std::pair<std::string, uint64_t>> targets;
    for (const auto& [name, window] : m_windows)
        if (pred(*window)) targets.emplace_back(name, window->Serial);
    for (const auto& [name, serial] : targets) {
        auto it = m_windows.find(name);
        if (it != m_windows.end() && it->second->Serial == serial) DestroyRecord(it, include_keep_model);
    }
}

void UIManager::DestroyWindowByLayer(const UILayers::Layer& layer, bool include_keep_model) {
    DestroyWhere([&](const UIWindow& w) { return w.Layer && w.Layer->Definition() && *w.Layer->Definition() == layer; },
                 include_keep_model);
}

void UIManager::DestroyWindowExceptLayer(const UILayers::Layer& layer, bool include_keep_model) {
    DestroyWhere(
        [&](const UIWindow& w) { return !(w.Layer && w.Layer->Definition() && *w.Layer->Definition() == layer); },
        include_keep_model);
}

void UIManager::DestroyWindowExceptLayer(std::string_view layer, bool include_keep_model) {
    const UILayers::Layer* definition = UILayers::Find(layer);
    // Stops here on an unknown name, since no window would match it and every one would count as
    // outside the layer.
    if (!definition) {
        Logger::LogError("UIManager.DestroyWindowExceptLayer : there is no layer {0}", std::string(layer));
        return;
    }
    DestroyWindowExceptLayer(*definition, include_keep_model);
}

void UIManager::DestroyAllWindow(bool include_keep_model) {
    DestroyWhere([](const UIWindow&) { return true; }, include_keep_model);
}

void UIManager::ShowWindow(std::string_view ui_name) {
    // Works on the view alone: the record's Active flag is not touched and no window message is
    // sent from here.
    if (UIWindow* window = GetWindow(ui_name); window && window->View) window->View->Show();
}

void UIManager::HideWindow(std::string_view ui_name) {
    if (UIWindow* window = GetWindow(ui_name); window && window->View) window->View->Hide();
}

UIWindow* UIManager::GetWindow(std::string_view ui_name) const {
    auto it = m_windows.find(ui_name);
    return it == m_windows.end() ? nullptr : it->second.get();
}

UIWindow* UIManager::GetWindow(std::string_view ui_name, bool active) const {
    UIWindow* window = GetWindow(ui_name);
    return window && window->Active == active ? window : nullptr;
}

UIWindow* UIManager::GetWindow(std::string_view ui_name, bool active, bool view_active) const {
    UIWindow* window = GetWindow(ui_name, active);
    if (!window) return nullptr;
    const eng::GameObject* go = window->View ? window->View->GetGameObject() : nullptr;
    // A missing view or scene object counts as not active, so asking for active true and
    // view_active false also finds an open window whose template is still loading.
    const bool isViewActive = go && go->ActiveSelf();
    return isViewActive == view_active ? window : nullptr;
}

void UIManager::SetKeepModel(std::string_view ui_name, bool keep) {
    UIWindow* window = GetWindow(ui_name);
    if (keep) {
        // The map shares ownership with the record, so the model outlives the window. Without a
        // window there is nothing to keep and the call has no effect.
        if (window) m_keepModel[window->Name] = window->Model;
        return;
    }
    auto kept = m_keepModel.find(ui_name);
    if (kept == m_keepModel.end()) return;
    // Moved out before the erase, so the model is still alive for the comparison below. If the
    // window still uses it, it is deleted later with the record.
    std::shared_ptr<UIBaseModel> model = std::move(kept->second);
    m_keepModel.erase(kept);
    // A kept model whose window is gone belongs to nobody now: it ends here.
    if (!window || window->Model != model) model->Delete();
}

UIBaseModel* UIManager::GetKeepModel(std::string_view ui_name) const {
    auto it = m_keepModel.find(ui_name);
    return it == m_keepModel.end() ? nullptr : it->second.get();
}

// The name is taken by value because the routine can outlive the caller's string.
eng::Routine UIManager::WaitForViewCreated(std::string ui_name) {
    for (;;) {
        // Manager and window are fetched anew each frame, as either may disappear between two
        // frames.
        UIManager* manager = Current();
        UIWindow* window = manager ? manager->GetWindow(ui_name, true) : nullptr;
        // The wait also ends when the window is missing, closed or has no view, so the caller must
        // still check that the view exists.
        if (!window || !window->View || window->View->GetGameObject()) co_return;
        co_await eng::Wait::Frame{};
    }
}

void UIManager::Dispose() {
    // The records are moved out first, so lookups made during the teardown find no windows. No
    // close or destroy messages are sent on this path.
    std::map<std::string, std::unique_ptr<UIWindow>, std::less<>> windows = std::move(m_windows);
    m_windows.clear();
    // A kept model may also belong to a window; this list stops the loop over m_keepModel from
    // deleting it twice.
    std::vector<UIBaseModel*> deleted;
    for (auto& [name, window] : windows) {
        if (window->View) window->View->Delete();
        if (window->Ctrl) window->Ctrl->Delete();
        window->Model->Delete();
        deleted.push_back(window->Model.get());
    }
    for (auto& [name, model] : m_keepModel)
        if (std::find(deleted.begin(), deleted.end(), model.get()) == deleted.end()) model->Delete();
    windows.clear();
    m_keepModel.clear();
    // Layers go after the windows, because the views were created with them as holders.
    for (auto& [name, layer] : m_layers) layer->Delete();
    m_layers.clear();
    m_uiMessageCenter.Clear();
}

}  // namespace Korvane
