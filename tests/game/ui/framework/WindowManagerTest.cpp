// The window manager: layers and their sorting orders, the window life cycle (open, re-open,
// close, destroy, kept models), template loads that are late, missing or outlived, and the
// record model's history.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "UiFrameworkFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/framework/UIBaseRecordModel.h"
#include "game/ui/framework/UICanvas.h"
#include "game/runtime/WindowManagerAccess.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIUtil.h"
#include "game/ui/framework/UIWindowNames.h"

using Korvane::UIArgs;
using Korvane::UIBaseModel;
using Korvane::UILayers;
using Korvane::UIWindow;
using Korvane::UIWindowNames;

namespace {

// Records every hook of the model and the view of the window it belongs to.
std::vector<std::string> g_hooks;

// The overrides only record and do not call the base class, so a test that uses this model sees
// none of the base's own hook behaviour.
class TraceModel : public UIBaseModel {
public:
    explicit TraceModel(std::string name) : UIBaseModel(std::move(name)) {}
    void OnCreate() override { g_hooks.push_back("model.OnCreate"); }
    void OnEnabled(const UIArgs& args) override {
        // The pointer is null when the window was opened without arguments. Opening with
        // int32_t{1} records "model.OnEnabled(1)", opening with none records "model.OnEnabled(-)".
        const int32_t* value = Korvane::UIArg<int32_t>(args, 0);
        g_hooks.push_back("model.OnEnabled(" + (value ? std::to_string(*value) : std::string("-")) + ")");
    }
    void OnDisabled() override { g_hooks.push_back("model.OnDisabled"); }
    void OnAddListener() override { g_hooks.push_back("model.OnAddListener"); }
    void OnRemoveListener() override { g_hooks.push_back("model.OnRemoveListener"); }
    void OnDestroyed() override { g_hooks.push_back("model.OnDestroyed"); }
};

// Unlike TraceModel, each hook runs the base first, so the view still does its normal work. The
// entry is added once the base has returned.
class TraceView : public Korvane::UIBaseView {
public:
    using UIBaseView::UIBaseView;
    void OnCreate(const UIArgs& args) override {
        UIBaseView::OnCreate(args);
        g_hooks.push_back("view.OnCreate");
    }
    void OnEnabled() override {
        UIBaseView::OnEnabled();
        g_hooks.push_back("view.OnEnabled");
    }
    void OnDisabled() override {
        UIBaseView::OnDisabled();
        g_hooks.push_back("view.OnDisabled");
    }
};

// Every window of the table, each with a template.
class WindowManagerTest : public KorvaneUiTest::UiFrameworkTest {
protected:
    // The base SetUp has to run first because it creates the manager that the listeners attach to.
    void SetUp() override {
        UiFrameworkTest::SetUp();
        for (const auto& [name, config] : Korvane::UIConfig::Indexer().Entries()) AddWindowTemplate(name);
        // The list is global and outlives a test, so entries left by the previous one must go
        // before anything is compared.
        g_hooks.clear();
        // The open and close messages go into the same list as the hooks, which lets a test check
        // their place relative to model and view calls.
        EXPECT_TRUE(manager->MessageCenter().AddListener(Korvane::UIMessageNames::UIFRAME_ON_WINDOW_OPEN,
                                             eng::Delegate<void(UIWindow*)>([](UIWindow* w) { g_hooks.push_back("open " + w->Name); })));
        EXPECT_TRUE(manager->MessageCenter().AddListener(Korvane::UIMessageNames::UIFRAME_ON_WINDOW_CLOSE,
                                             eng::Delegate<void(UIWindow*)>([](UIWindow* w) { g_hooks.push_back("close " + w->Name); })));
    }
    // Call this before the window's first open, because that is when its model and view are
    // created. The fixture's TearDown clears the registry, so nothing registered here reaches the
    // next test.
    void TraceClasses(const char* model, const char* view) {
        auto& classes = Korvane::UIClassRegistry::Instance();
        classes.RegisterModel(model, [](const std::string& name) { return std::make_shared<TraceModel>(name); });
        classes.RegisterView(view, [](Korvane::IHolder* layer, const std::string& name, UIBaseModel* m, Korvane::UIBaseCtrl* c) {
            return std::make_unique<TraceView>(layer, name, m, c);
        });
    }
    // Valid only once the view has its scene object and canvas; open the window with OpenLoaded
    // first.
    static int Order(const UIWindow* window) {
        return window->View->canvas->NativeCanvas()->sortingOrder;
    }
};

}  // namespace

TEST_F(WindowManagerTest, LayersAreCanvasesOfTheUICameraWithFixedPlanesAndBaseOrders) {
    eng::GameObject* root = eng::GameObject::Find("UIRoot");
    ASSERT_NE(root, nullptr);
    eng::Camera* camera = manager->GetUICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().GetName(), "UICamera");
    // The layer table is the source of the expected values, so a changed plane distance or base
    // order is followed here without editing the test.
    for (const UILayers::Layer* definition : UILayers::All) {
        SCOPED_TRACE(std::string(definition->Name));
        Korvane::UILayer* layer = manager->GetLayer(definition->Name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetTransform()->GetParent(), &root->GetTransform());
        EXPECT_EQ(layer->GetGameObject()->GetLayer(), 5);
        const eng::Canvas* canvas = layer->NativeCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, eng::CanvasRenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->worldCamera.Get(), camera);
        EXPECT_EQ(canvas->planeDistance, static_cast<float>(definition->PlaneDistance));
        EXPECT_EQ(canvas->sortingLayerName, "UI");
        EXPECT_EQ(canvas->sortingOrder, definition->OrderInLayer);
        EXPECT_EQ(layer->NativeCanvasScaler()->referenceResolution.x, 1080.f);
        EXPECT_EQ(layer->NativeCanvasScaler()->referenceResolution.y, 1920.f);
        EXPECT_NE(layer->NativeRaycaster(), nullptr);
    }
    // Further from the camera, lower in the order.
    for (std::size_t i = 1; i < UILayers::All.size(); ++i) {
        // Starting at index 1 compares each layer with its predecessor, which holds the table to a
        // strict order from back to front.
        EXPECT_LT(UILayers::All[i]->PlaneDistance, UILayers::All[i - 1]->PlaneDistance);
        EXPECT_GT(UILayers::All[i]->OrderInLayer, UILayers::All[i - 1]->OrderInLayer);
    }
    // Survives scene changes, and so does the event system.
    EXPECT_EQ(root->GetScene(), &engine->GetWorld().PersistentScene());
    EXPECT_EQ(eng::GameObject::Find("EventSystem")->GetScene(), &engine->GetWorld().PersistentScene());
    // The reserved mask layer stays off while windows stretch.
    EXPECT_FALSE(eng::GameObject::Find("UIRoot/UICamera")->GetTransform().Find("MaskLayer")->GetGameObject().ActiveSelf());
}

TEST_F(WindowManagerTest, EveryWindowOfTheTableOpensOnItsLayerAtItsBlock) {
    // Expected order: the layer's base plus 10 for each window opened on it before.
    std::map<std::string, int, std::less<>> opened;
    for (const auto& [name, config] : Korvane::UIConfig::Indexer().Entries()) {
        SCOPED_TRACE(name);
        UIWindow* window = OpenLoaded(name);
        ASSERT_NE(window, nullptr);
        // The map starts a layer at 0 and the post-increment counts the window after its order is
        // computed. On a layer with base 2000 the first window is expected at 2000, the second at
        // 2010.
        const int expected = config.Layer->OrderInLayer + 10 * opened[std::string(config.Layer->Name)]++;
        EXPECT_EQ(window->Layer, manager->GetLayer(config.Layer->Name));
        EXPECT_TRUE(window->Active);
        EXPECT_EQ(window->View->GetGameObject()->GetName(), name);
        EXPECT_EQ(window->View->GetTransform()->GetParent(), window->Layer->GetTransform());
        EXPECT_TRUE(window->View->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(window->View->base_order, expected);
        EXPECT_EQ(Order(window), expected);
        // Without the override a nested canvas would follow its layer's order and the block number
        // would have no effect. The draw order check below also uses this flag to tell views from
        // layers.
        EXPECT_TRUE(window->View->canvas->NativeCanvas()->overrideSorting);
        // Stretched over the layer, whose canvas covers the screen at the reference width.
        const eng::RectTransform* rect = window->View->GetRectTransform();
        EXPECT_EQ(rect->GetAnchorMin(), (eng::Vector2{0, 0}));
        EXPECT_EQ(rect->GetAnchorMax(), (eng::Vector2{1, 1}));
        EXPECT_EQ(rect->GetSizeDelta(), (eng::Vector2{0, 0}));
        EXPECT_EQ(rect->GetAnchoredPosition(), (eng::Vector2{0, 0}));
    }
    // Nothing was closed in the loop, so there must be exactly one record per table entry.
    EXPECT_EQ(manager->WindowCount(), Korvane::UIConfig::Indexer().Entries().size());
    Step();
    // The booted screen is 1080 by 1920, equal to the reference resolution, so the layer's rect
    // has to come out at those same numbers.
    const eng::Rect layerRect = manager->GetLayer("NormalLayer")->NativeCanvas()->GetRectTransform().GetRect();
    EXPECT_NEAR(layerRect.width, 1080.f, 1e-3f);
    EXPECT_NEAR(layerRect.height, 1920.f, 1e-3f);
    // The UI system draws the sorting roots back to front in those orders.
    int previous = -1;
    std::size_t views = 0;
    for (const eng::Canvas* canvas : eng::UiSystem::Of(engine->GetWorld()).DrawOrder()) {
        // Canvases outside the "UI" sorting layer have orders of their own and would disturb the
        // comparison.
        if (canvas->sortingLayerName != "UI") continue;
        // Equal orders are allowed because a layer's canvas and the first window on it share the
        // base, for example 2000 and 2000.
        EXPECT_GE(canvas->sortingOrder, previous);
        previous = canvas->sortingOrder;
        views += canvas->overrideSorting ? 1 : 0;
    }
    EXPECT_EQ(views, Korvane::UIConfig::Indexer().Entries().size());
}

// The expected numbers follow one rule: a window goes 10 above the highest one still showing on
// its layer. The sequence here is 2000, 2010, then 2010 again after the top one closed, 2020 and
// 2030.
TEST_F(WindowManagerTest, BlocksStackInOrderOfShowingAndFreedBlocksAreReused) {
    UIWindow* a = OpenLoaded(UIWindowNames::UIPreStart);
    UIWindow* b = OpenLoaded(UIWindowNames::UIFailed);
    EXPECT_EQ(Order(a), 2000);
    EXPECT_EQ(Order(b), 2010);
    manager->CloseWindow(UIWindowNames::UIFailed);
    UIWindow* c = OpenLoaded(UIWindowNames::UIBossEnd);
    EXPECT_EQ(Order(c), 2010);  // B's former place
    // Closing the lower window while the upper stays: the next one still goes on top, never
    // into the order of a window that is showing.
    manager->CloseWindow(UIWindowNames::UIPreStart);
    // Only the window at 2010 is showing now, so the new one gets 2020 although 2000 is vacant.
    UIWindow* d = OpenLoaded(UIWindowNames::UIChangeCar);
    EXPECT_EQ(Order(d), 2020);
    EXPECT_EQ(Order(c), 2010);
    // Re-opening the closed lower window puts it on top as well.
    manager->OpenWindow(UIWindowNames::UIPreStart);
    // `a` is still usable because closing a window hides it but keeps its record and view. With
    // 2010 and 2020 showing, it returns at 2030.
    EXPECT_EQ(Order(a), 2030);
    // Another layer keeps its own count.
    EXPECT_EQ(Order(OpenLoaded(UIWindowNames::UIDollar)), 3000);
}

// A second open of a showing window acts as a full close followed by an open, so the model
// receives the new arguments.
TEST_F(WindowManagerTest, ReopeningAnOpenWindowClosesAndOpensItAtTheSameOrder) {
    TraceClasses("UIChapterModel", "UIChapterView");
    UIWindow* window = OpenLoaded(UIWindowNames::UIChapter, {int32_t{1}});
    const int order = Order(window);
    // The model is created, enabled and listening before the view exists, so a view can rely on
    // its model's data in OnCreate. The open message comes last.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"model.OnCreate", "model.OnEnabled(1)", "model.OnAddListener",
                                                 "view.OnCreate", "view.OnEnabled", "open UIChapter"}));
    g_hooks.clear();
    EXPECT_EQ(manager->OpenWindow(UIWindowNames::UIChapter, {int32_t{2}}), window);
    // Closing takes the listeners off before OnDisabled, the reverse of opening. Neither OnCreate
    // appears, and the whole sequence completes inside OpenWindow with no frame stepped.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"model.OnRemoveListener", "model.OnDisabled", "view.OnDisabled",
                                                 "close UIChapter", "model.OnEnabled(2)", "model.OnAddListener",
                                                 "view.OnEnabled", "open UIChapter"}));
    // The close half frees the window's block before the open half asks for one, and nothing else
    // shows on the layer, so it gets the same number back.
    EXPECT_EQ(Order(window), order);
}

TEST_F(WindowManagerTest, OpenCloseOpenRunsCreateOnceAndClosedWindowsAreNotFoundAsOpen) {
    TraceClasses("UIChapterModel", "UIChapterView");
    OpenLoaded(UIWindowNames::UIChapter);
    manager->CloseWindow(UIWindowNames::UIChapter);
    // The second argument filters by open state: true finds only open windows, false only closed
    // ones, and leaving it out finds the record either way.
    EXPECT_EQ(manager->GetWindow(UIWindowNames::UIChapter, true), nullptr);
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIChapter, false, false), nullptr);
    EXPECT_FALSE(manager->GetWindow(UIWindowNames::UIChapter)->View->GetGameObject()->ActiveSelf());
    // The total is compared rather than the contents, so one extra hook or message from the
    // repeated close would show up.
    const std::size_t hooks = g_hooks.size();
    manager->CloseWindow(UIWindowNames::UIChapter);  // already closed: nothing at all
    EXPECT_EQ(g_hooks.size(), hooks);
    manager->OpenWindow(UIWindowNames::UIChapter);  // shown within the call: no load
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIChapter, true, true), nullptr);
    const std::vector<std::string> model = [] {
        std::vector<std::string> out;
        // Finding the prefix at position 0 means "starts with"; this drops the view hooks and the
        // window messages from the comparison.
        for (const std::string& h : g_hooks)
            if (h.rfind("model.", 0) == 0) out.push_back(h);
        return out;
    }();
    // One OnCreate is followed by two enable phases with a disable phase between them. The
    // argument reads "-" because neither open passed any.
    EXPECT_EQ(model, (std::vector<std::string>{"model.OnCreate", "model.OnEnabled(-)", "model.OnAddListener",
                                               "model.OnRemoveListener", "model.OnDisabled", "model.OnEnabled(-)",
                                               "model.OnAddListener"}));
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "view.OnCreate"), 1);
}

// The load finishes frames after OpenWindow returns, so a close can land between the request and
// the arrival. The late instance must respect the closed state and not pop up on screen.
TEST_F(WindowManagerTest, AWindowClosedWhileItsTemplateLoadsIsCreatedHiddenAndShownByTheNextOpen) {
    TraceClasses("UIChapterModel", "UIChapterView");
    UIWindow* window = manager->OpenWindow(UIWindowNames::UIChapter);
    // The window counts as active from the call itself, while its view has no scene object until
    // the template arrives.
    EXPECT_TRUE(window->Active);
    EXPECT_TRUE(window->IsLoading);
    EXPECT_EQ(window->View->GetGameObject(), nullptr);
    manager->CloseWindow(UIWindowNames::UIChapter);
    // Enough frames for the pending load to finish; the assertion that follows confirms it did.
    Step(5);
    ASSERT_NE(window->View->GetGameObject(), nullptr);
    EXPECT_FALSE(window->IsLoading);
    EXPECT_FALSE(window->View->GetGameObject()->ActiveSelf());
    // The open message belongs to showing, not to creation, so listeners hear nothing about a
    // window that was closed before it appeared.
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "open UIChapter"), 0);
    manager->OpenWindow(UIWindowNames::UIChapter);
    EXPECT_TRUE(window->View->GetGameObject()->ActiveSelf());  // at once
    // The single OnCreate dates from the hidden creation. This open only shows the existing object
    // and sends the first open message.
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "view.OnCreate"), 1);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "open UIChapter"), 1);
}

// DestroyWindow's second argument decides about a model marked to be kept: false leaves it for the
// next record, true ends it together with its mark.
TEST_F(WindowManagerTest, DestroyKeepsOrDropsTheModelAndReusesThePooledInstance) {
    TraceClasses("UIChapterModel", "UIChapterView");
    UIWindow* window = OpenLoaded(UIWindowNames::UIChapter);
    UIBaseModel* model = window->Model.get();
    // The model and the instance are remembered by address, to prove later that the same objects
    // come back.
    eng::GameObject* instance = window->View->GetGameObject();
    manager->SetKeepModel(UIWindowNames::UIChapter, true);
    g_hooks.clear();
    // This ends the record, so `window` must not be used again until it is assigned from the next
    // open.
    manager->DestroyWindow(UIWindowNames::UIChapter, false);
    EXPECT_EQ(manager->GetWindow(UIWindowNames::UIChapter), nullptr);
    EXPECT_EQ(manager->GetKeepModel(UIWindowNames::UIChapter), model);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "model.OnDestroyed"), 0);
    // Destroying a window does not destroy its scene object: the instance is deactivated and
    // parked under "Cache" for reuse.
    EXPECT_EQ(instance->GetParentObject()->GetName(), "Cache");
    EXPECT_FALSE(instance->ActiveSelf());

    g_hooks.clear();
    window = manager->OpenWindow(UIWindowNames::UIChapter);
    EXPECT_EQ(window->Model.get(), model);  // the kept one, not created again
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "model.OnCreate"), 0);
    // View and scene object have separate lives: a new view is created on the old instance, so
    // per-view setup has to run again.
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "view.OnCreate"), 1);  // a new view
    EXPECT_EQ(window->View->GetGameObject(), instance);  // from the pool, within the call
    EXPECT_TRUE(instance->ActiveSelf());
    // The instance must be moved from the pool's parent back to the layer, or it would not be
    // drawn as part of it.
    EXPECT_EQ(instance->GetTransform().GetParent(), window->Layer->GetTransform());

    // Destroying with the kept models ends it; without a keep mark the model ends anyway.
    manager->DestroyWindow(UIWindowNames::UIChapter, true);
    EXPECT_EQ(manager->GetKeepModel(UIWindowNames::UIChapter), nullptr);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "model.OnDestroyed"), 1);
    OpenLoaded(UIWindowNames::UIChapter);
    manager->DestroyWindow(UIWindowNames::UIChapter, false);
    // The list was last cleared before the reopen, so this is the second destroyed model since
    // then. That one ended although false was passed, which shows the earlier keep mark is gone.
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "model.OnDestroyed"), 2);
}

// Four windows over three layers: UIPreStart and UIFailed share the normal layer, UIDollar and
// UILoading each sit on another.
TEST_F(WindowManagerTest, ByLayerOperationsTouchOnlyTheirLayerAndSceneChangesSpareTheTopLayer) {
    OpenLoaded(UIWindowNames::UIPreStart);
    OpenLoaded(UIWindowNames::UIFailed);
    OpenLoaded(UIWindowNames::UIDollar);
    OpenLoaded(UIWindowNames::UILoading);
    manager->CloseWindowByLayer(UILayers::NormalLayer);
    // A closed window must still be found with false: closing by layer hides the windows and keeps
    // their records.
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIPreStart, false), nullptr);
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIFailed, false), nullptr);
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIDollar, true), nullptr);
    manager->CloseWindowExceptLayer(UILayers::TopLayer);
    // The two normal windows were closed already, so UIDollar is the only one this call changes.
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIDollar, false), nullptr);
    EXPECT_NE(manager->GetWindow(UIWindowNames::UILoading, true), nullptr);
    // What the scene helper calls on a scene change (through the runtime's interface).
    static_cast<Korvane::IWindowManager*>(manager)->DestroyWindowExceptLayer("TopLayer", false);
    // Destroying also removes the records of windows that were closed before. Three of the four go
    // and only UILoading on the top layer stays.
    EXPECT_EQ(manager->WindowCount(), 1u);
    EXPECT_NE(manager->GetWindow(UIWindowNames::UILoading, true), nullptr);
    manager->CloseAllWindows();
    manager->DestroyAllWindow(true);
    EXPECT_EQ(manager->WindowCount(), 0u);
}

// Covers two kinds of misuse: a window name that the table does not know, and a known name that
// was never opened.
TEST_F(WindowManagerTest, MisusesAreReportedAndLeaveNoRecord) {
    EXPECT_EQ(manager->OpenWindow(UIWindowNames::UINoticeTip), nullptr);
    EXPECT_EQ(manager->GetWindow(UIWindowNames::UINoticeTip), nullptr);
    // Exactly one report is expected, so the GetWindow lookup in between must not add another.
    EXPECT_EQ(Reports("UINoticeTip has no entry in the window table"), 1u);
    // Operations on names without a record do nothing.
    manager->CloseWindow("UIGiftCar");
    manager->DestroyWindow("UIGiftCar", true);
    manager->ShowWindow("UIGiftCar");
    manager->HideWindow("UIGiftCar");
    // A keep mark needs a record to attach to. Without one nothing is stored, which the lookup
    // that follows confirms.
    manager->SetKeepModel("UIGiftCar", true);
    EXPECT_EQ(manager->GetKeepModel("UIGiftCar"), nullptr);
    EXPECT_EQ(manager->WindowCount(), 0u);
}

TEST_F(WindowManagerTest, AMissingTemplateIsReportedAndTheNextOpenTriesAgain) {
    // SetUp gave each window of the table a template, so this one is taken out again under the
    // same key that AddWindowTemplate builds.
    source.Remove(std::string(Korvane::ResourceHelper::AssetsFolderName) + Korvane::UIConfig::TemplatePathOf("UIGiftCar"));
    UIWindow* window = manager->OpenWindow(UIWindowNames::UIGiftCar);
    Step(5);
    // The flag has to drop after a failure too; a record stuck in the loading state could not
    // start another load.
    EXPECT_FALSE(window->IsLoading);
    EXPECT_EQ(window->View->GetGameObject(), nullptr);
    EXPECT_EQ(Reports("UI/UIWindows/UIGiftCar.tmpl.json of window UIGiftCar could not be loaded"), 1u);
    AddWindowTemplate(UIWindowNames::UIGiftCar);
    // Empties the cache so that the retry goes to the source, which now has the template.
    cache->Clear();
    EXPECT_NE(OpenLoaded(UIWindowNames::UIGiftCar), nullptr);
    // `window` is still valid here because the failed load kept the record, and the second open
    // fills that same one.
    EXPECT_TRUE(window->View->GetGameObject()->ActiveInHierarchy());
}

// The record is gone before its template arrives. The instance then has no owner, and keeping it
// in the pool avoids both a leak and a second load.
TEST_F(WindowManagerTest, AnInstanceArrivingForADestroyedRecordGoesBackToThePool) {
    manager->OpenWindow(UIWindowNames::UIChoose);
    manager->DestroyWindow(UIWindowNames::UIChoose, true);
    Step(5);
    EXPECT_EQ(Korvane::ResourcePool::Instance().IdleCount(Korvane::UIConfig::TemplatePathOf("UIChoose")), 1u);
    // The next record takes it at once.
    UIWindow* window = manager->OpenWindow(UIWindowNames::UIChoose);
    // No frame is stepped between the open and this check, so the object can only have come from
    // the pool.
    ASSERT_NE(window->View->GetGameObject(), nullptr);
    EXPECT_TRUE(window->View->GetGameObject()->ActiveInHierarchy());
}

TEST_F(WindowManagerTest, WaitForViewCreatedEndsOnceTheTemplateArrived) {
    bool done = false;
    // An empty behaviour is enough: the routine just needs a component to run on.
    struct Waiter : eng::Behaviour {};
    auto* host = eng::GameObject::Create("Waiter")->AddComponent<Waiter>();
    manager->OpenWindow(UIWindowNames::UIEnemyCount);
    // The flag is passed as a parameter, not captured. The closure is a temporary that dies at the
    // end of this statement, while the parameter is copied into the coroutine's frame and refers
    // to `done`, which lives on.
    host->StartRoutine([](bool& flag) -> eng::Routine {
        co_await Korvane::UIManager::Instance().WaitForViewCreated(UIWindowNames::UIEnemyCount);
        flag = true;
    }(done));
    // Starting the routine must not complete it, since the template cannot have arrived before a
    // frame has run.
    EXPECT_FALSE(done);
    // The limit of 10 frames turns a wait that never ends into a failed check instead of a hanging
    // test.
    for (int i = 0; i < 10 && !done; ++i) Step();
    EXPECT_TRUE(done);
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIEnemyCount)->View->GetGameObject(), nullptr);
}

TEST_F(WindowManagerTest, TheRecordModelReopensItsHistoryAndDropsWhatFollowsAClosedWindow) {
    auto& classes = Korvane::UIClassRegistry::Instance();
    // Has to be registered before UILaunch is opened, because the model is created in that open.
    classes.RegisterModel("UILaunchModel",
                          [](const std::string& name) { return std::make_shared<Korvane::UIBaseRecordModel>(name); });
    OpenLoaded(UIWindowNames::UILaunch);
    // The cast checks that the registered class was used and gives access to the stack functions.
    auto* record = dynamic_cast<Korvane::UIBaseRecordModel*>(manager->GetWindow(UIWindowNames::UILaunch)->Model.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(manager->GetKeepModel(UIWindowNames::UILaunch), record);  // kept from its OnCreate
    record->ClearWindowStack();  // its own open was recorded
    for (const char* name : {UIWindowNames::UIPreStart, UIWindowNames::UIFailed, UIWindowNames::UIBossEnd})
        OpenLoaded(name);
    OpenLoaded(UIWindowNames::UIDollar);  // another layer: not recorded
    EXPECT_EQ(record->GetWindowStack(), (std::vector<std::string>{"UIPreStart", "UIFailed", "UIBossEnd"}));
    EXPECT_NE(manager->GetKeepModel(UIWindowNames::UIBossEnd), nullptr);
    // Closing the middle entry cuts the stack from there on: UIFailed goes and UIBossEnd with it,
    // leaving UIPreStart alone. The keep marks are dropped along with the entries.
    manager->CloseWindow(UIWindowNames::UIFailed);
    EXPECT_EQ(record->GetWindowStack(), (std::vector<std::string>{"UIPreStart"}));
    EXPECT_EQ(manager->GetKeepModel(UIWindowNames::UIFailed), nullptr);
    EXPECT_EQ(manager->GetKeepModel(UIWindowNames::UIBossEnd), nullptr);
    EXPECT_NE(manager->GetKeepModel(UIWindowNames::UIPreStart), nullptr);

    // Closing and reopening the recording window opens its history again, in order.
    manager->CloseWindow(UIWindowNames::UIPreStart);  // recorded: the stack empties
    // Puts UIPreStart on the stack again as its only entry, so there is a history to restore.
    manager->OpenWindow(UIWindowNames::UIPreStart);
    // Recording stops when its own window closes. The close of UIPreStart that follows therefore
    // leaves the stack as it was.
    manager->CloseWindow(UIWindowNames::UILaunch);
    manager->CloseWindow(UIWindowNames::UIPreStart);
    EXPECT_EQ(record->GetWindowStack(), (std::vector<std::string>{"UIPreStart"}));  // recording was off
    manager->OpenWindow(UIWindowNames::UILaunch);
    // UIPreStart is opened by the record model here, not by the test, and it shows at once because
    // its instance still exists.
    EXPECT_NE(manager->GetWindow(UIWindowNames::UIPreStart, true, true), nullptr);
}

TEST_F(WindowManagerTest, LayersFitEveryScreenByWidthOrHeightAndFixedWindowsAreCentredBehindEdgeMasks) {
    struct Case {
        eng::Vector2 screen;
        float match;
        bool fixed;
    };
    // The reference ratio is 1080 / 1920 = 0.5625. A screen at or below it matches by width (1080
    // by 2340 is about 0.46), a wider one by height (1536 by 2048 is 0.75).
    const Case cases[] = {{{540, 960}, 0, false},   {{1080, 1920}, 0, false}, {{1080, 2340}, 0, false},
                          {{1536, 2048}, 1, false}, {{1920, 1080}, 1, false}, {{1536, 2048}, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + (c.fixed ? " fixed" : ""));
        // SetUp has booted an engine already, and the previous case left one too; each screen size
        // needs its own.
        TearDown();
        Boot(c.screen, false);
        manager = &Korvane::UIManager::Instance();
        // Resolution and the fixed setting are given before Startup, so the layers are built with
        // them; that is why Boot was told not to start the windows.
        manager->SetResolution({1080.f, 1920.f});
        manager->SetFixedResolution(c.fixed);
        manager->Startup();
        AddWindowTemplate(UIWindowNames::UIPreStart);
        UIWindow* window = OpenLoaded(UIWindowNames::UIPreStart);
        Step();
        EXPECT_EQ(manager->MatchFactor(), c.match);
        const Korvane::UILayer* layer = manager->GetLayer("NormalLayer");
        EXPECT_EQ(layer->NativeCanvasScaler()->match, c.match);
        // Match 0 keeps the reference width across the screen, match 1 the reference height.
        const eng::Rect area = layer->NativeCanvas()->GetRectTransform().GetRect();
        if (c.match == 0.f) {
            EXPECT_NEAR(area.width, 1080.f, 0.05f);
            // For 1080 by 2340 this gives a height of 2340, for 540 by 960 a height of 1920.
            EXPECT_NEAR(area.height, 1080.f * c.screen.y / c.screen.x, 0.05f);
        } else {
            EXPECT_NEAR(area.height, 1920.f, 0.05f);
            // For 1536 by 2048 this gives a width of 1440, for 1920 by 1080 about 3413.
            EXPECT_NEAR(area.width, 1920.f * c.screen.x / c.screen.y, 0.05f);
        }
        const eng::Rect view = window->View->GetRectTransform()->GetRect();
        eng::Transform* maskNode = manager->GetUICamera()->GetTransform().Find("MaskLayer");
        ASSERT_NE(maskNode, nullptr);
        eng::GameObject* mask = &maskNode->GetGameObject();
        EXPECT_EQ(mask->ActiveSelf(), c.fixed);
        if (c.fixed) {
            // A fixed window keeps the reference size whatever the layer measures. On the 1440
            // wide layer its centred 1080 leaves 180 units on either side, which the edge masks
            // cover.
            EXPECT_NEAR(view.width, 1080.f, 1e-3f);
            EXPECT_NEAR(view.height, 1920.f, 1e-3f);
            EXPECT_EQ(window->View->GetRectTransform()->GetAnchorMin(), (eng::Vector2{0.5f, 0.5f}));
            std::vector<eng::RectTransform*> rects;
            mask->GetTransform().Find("EdgeMask")->GetGameObject().GetComponentsInChildren(rects, true);
            ASSERT_EQ(rects.size(), 5u);
            for (const eng::RectTransform* r : rects) EXPECT_EQ(r->GetSizeDelta(), (eng::Vector2{1080, 1920}));
            // The mask scales by the same factor as the layers; otherwise its edges would not line
            // up with the fixed window.
            EXPECT_EQ(mask->GetComponent<eng::CanvasScaler>()->match, c.match);
        } else {
            EXPECT_NEAR(view.width, area.width, 1e-3f);
            EXPECT_NEAR(view.height, area.height, 1e-3f);
        }
        // The screen-fit helpers of the touch controls and HP bars agree.
        EXPECT_EQ(Korvane::UIUtil::MatchCanvasScaler({1080, 1920}), static_cast<int32_t>(c.match));
        // The rect is in fractions of the screen. It keeps the reference ratio by shrinking one
        // side and centring it.
        const eng::Rect cameraRect = Korvane::UIUtil::MatchCameraRect({1080, 1920});
        if (c.match == 0.f) {
            // For 1080 by 2340 the height is about 0.82 and y about 0.09. For 540 by 960 the
            // height is 1 and y is 0, so the camera fills the screen.
            EXPECT_NEAR(cameraRect.height, 1920.f * c.screen.x / (1080.f * c.screen.y), 1e-5f);
            EXPECT_NEAR(cameraRect.y, (1.f - cameraRect.height) / 2.f, 1e-5f);
        } else {
            // For 1536 by 2048 the width is 0.75 and x is 0.125.
            EXPECT_NEAR(cameraRect.width, 1080.f * c.screen.y / (1920.f * c.screen.x), 1e-5f);
            EXPECT_NEAR(cameraRect.x, (1.f - cameraRect.width) / 2.f, 1e-5f);
        }
    }
}

// The access point must follow the manager's lifetime: null after deletion, so runtime code cannot
// reach a dead manager, and set again by the next one.
TEST_F(WindowManagerTest, TheRuntimeReachesTheManagerOfItsWorldWhileItLives) {
    EXPECT_EQ(Korvane::WindowManagerAccess::Get(), static_cast<Korvane::IWindowManager*>(manager));
    Korvane::UIManager::DeleteInstance();
    EXPECT_EQ(Korvane::WindowManagerAccess::Get(), nullptr);
    // The old pointer died with DeleteInstance, so the fixture's member has to be replaced before
    // it is used again.
    manager = &Korvane::UIManager::Instance();
    EXPECT_EQ(Korvane::WindowManagerAccess::Get(), static_cast<Korvane::IWindowManager*>(manager));
}
