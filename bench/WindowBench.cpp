// Window open and close: a window of 50 widgets (each wrapped by a framework component) is
// opened and closed through the window manager, its template pooled, with an engine frame
// between the close and the open. Counters: heap allocations per close + frame + open once
// built (`allocs_per_cycle`, goal 0), and per
// open + close + destroy with the scene object reused from the resource pool
// (`allocs_per_rebuild`: the model, controller, view and 50 wrappers are made anew).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocCounter.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/GameObject.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/resource/ResourceComponent.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/ResourceHelperAdaptor.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/TimerManager.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIClassRegistry.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UISlider.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIToggleButton.h"
#include "game/ui/framework/UIWindowNames.h"

namespace {

// Number of cycles run inside one benchmark iteration. The allocation counter divides by the
// summed cycles, so changing this does not change its unit, but the time reported per iteration
// grows with it.
constexpr int kCyclesPerIteration = 100;
constexpr const char* kWindow = Korvane::UIWindowNames::UIPreStart;

// Builds one template object as JSON text by concatenation, with RectTransform placed first.
// Nothing is escaped, so names must hold no quotes or backslashes. `components` and `children` are
// comma-separated lists without a leading comma; an empty `components` adds no comma, which keeps
// the array valid.
std::string Node(const std::string& name, const std::string& components, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]})" +
           (components.empty() ? "" : ", " + components) + R"(], "children": [)" + children + "]}";
}

// 10 labelled buttons, 10 images, 10 texts, 5 sliders, 5 toggles, 10 list entries.
std::string FiftyWidgets() {
    std::string children;
    // Puts a comma before each node but the first, so the joined text can stand directly inside a
    // JSON array.
    auto add = [&children](const std::string& node) { children += (children.empty() ? "" : ",") + node; };
    // Each button carries a nested Label object, so the template holds 61 objects (50 widgets, 10
    // labels and the window root) although 50 widgets are counted.
    for (int i = 0; i < 10; ++i)
        add(Node("Button" + std::to_string(i), R"({"type": "Image"}, {"type": "Button"})",
                 Node("Label", R"({"type": "Text", "text": "Buy"})")));
    for (int i = 0; i < 10; ++i) add(Node("Image" + std::to_string(i), R"({"type": "Image"})"));
    for (int i = 0; i < 10; ++i) add(Node("Text" + std::to_string(i), R"({"type": "Text", "text": "Chapter 第章 장"})"));
    for (int i = 0; i < 5; ++i) add(Node("Slider" + std::to_string(i), R"({"type": "Image"}, {"type": "Slider"})"));
    for (int i = 0; i < 5; ++i) add(Node("Toggle" + std::to_string(i), R"({"type": "Image"}, {"type": "Button"})"));
    for (int i = 0; i < 10; ++i) add(Node("Entry" + std::to_string(i), R"({"type": "Image"})"));
    return R"({"format": "template/1", "objects": [)" +
           Node(kWindow, R"({"type": "Image", "color": "#10202080"})", children) + "]}";
}

// Wraps each of the 50 widgets.
class BenchView : public Korvane::UIBaseView {
public:
    using UIBaseView::UIBaseView;
    // The base class runs first. The names built here must match those written by FiftyWidgets,
    // index for index, because they are the link between a wrapper and its template object.
    void OnCreate(const Korvane::UIArgs& args) override {
        UIBaseView::OnCreate(args);
        for (int i = 0; i < 10; ++i) AddComponent<Korvane::UIButton>("Button" + std::to_string(i))->SetOnClick([] {});
        for (int i = 0; i < 10; ++i) AddComponent<Korvane::UIImage>("Image" + std::to_string(i));
        for (int i = 0; i < 10; ++i) AddComponent<Korvane::UIText>("Text" + std::to_string(i));
        for (int i = 0; i < 5; ++i) AddComponent<Korvane::UISlider>("Slider" + std::to_string(i));
        for (int i = 0; i < 5; ++i) AddComponent<Korvane::UIToggleButton>("Toggle" + std::to_string(i));
        for (int i = 0; i < 10; ++i) AddComponent<Korvane::UIImage>("Entry" + std::to_string(i));
    }
};

// Owns what the benchmark needs to show a window. Member order matters: `cache` is built from
// `source` by reference, so `source` is declared first and destroyed last. `manager` points at a
// singleton and is not owned here.
struct WindowStack {
    eng::MemoryAssetSource source;
    std::unique_ptr<eng::AssetCache> cache;
    std::unique_ptr<eng::Engine> engine;
    Korvane::UIManager* manager = nullptr;

    WindowStack() {
        eng::EngineConfig config;
        config.useGeneratedContent = false;
        // The engine is created before the first GameObject, and it goes away after the singletons
        // in the destructor.
        engine = eng::Engine::CreateHeadless(config);
        // The template is stored under the assets folder name joined to the path UIConfig gives
        // for the window, so the name used to open the window leads to this text.
        source.Add(std::string(Korvane::ResourceHelper::AssetsFolderName) + Korvane::UIConfig::TemplatePathOf(kWindow),
                   FiftyWidgets());
        cache = std::make_unique<eng::AssetCache>(source);
        eng::GameObject* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        // The component receives a raw pointer, so the cache must outlive it. The destructor
        // resets the engine in its body, and the members, `cache` included, are destroyed after
        // that.
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(cache.get());
        Korvane::ResourceHelper::Instance().Override<Korvane::ResourceHelperAdaptor>();
        eng::GameObject* root = eng::GameObject::Create("UIRoot");
        eng::GameObject::Create("UICamera", &root->GetTransform())->AddComponent<eng::Camera>();
        // The registration comes before OpenWindow, so that BenchView is there when the window's
        // view is made. The factory passes its four arguments to the inherited constructor.
        Korvane::UIClassRegistry::Instance().RegisterView(
            "UIPreStartView", [](Korvane::IHolder* layer, const std::string& name, Korvane::UIBaseModel* m,
                                 Korvane::UIBaseCtrl* c) { return std::make_unique<BenchView>(layer, name, m, c); });
        manager = &Korvane::UIManager::Instance();
        manager->Resolution = {1080.f, 1920.f};
        manager->Startup();
        manager->OpenWindow(kWindow);
        // Steps frames until the view has its scene object, at most ten, so that loading is over
        // before anything is measured.
        for (int i = 0; i < 10 && !manager->GetWindow(kWindow)->View->GetGameObject(); ++i) engine->Step(1.f / 60.f);
        engine->Step(1.f / 60.f);
    }
    // The UI manager is deleted first, while the class registry, the resource pool and the engine
    // still exist. The engine goes last because the singletons before it may still hold scene
    // objects.
    ~WindowStack() {
        Korvane::UIManager::DeleteInstance();
        Korvane::UIClassRegistry::Instance().Clear();
        Korvane::ResourcePool::DeleteInstance();
        Korvane::TimerManager::DeleteInstance();
        Korvane::DataCenter::DeleteInstance();
        engine.reset();
    }
    // Close, a frame with the window closed (as the game runs between the two), open.
    void Cycle() {
        manager->CloseWindow(kWindow);
        engine->Step(1.f / 60.f);
        manager->OpenWindow(kWindow);
    }
    // Unlike Cycle, no frame is stepped between the two calls, so the count covers the destroy and
    // the open alone.
    void Rebuild() {
        manager->DestroyWindow(kWindow, true);
        manager->OpenWindow(kWindow);  // the pooled instance comes back within the call
    }
};

// Measures two things on one stack: the timed loop runs close, frame and open, then an untimed
// part counts allocations for destroy and open.
void BM_WindowOpenClose(benchmark::State& state) {
    WindowStack stack;
    for (int i = 0; i < 10; ++i) stack.Cycle();  // warm-up: every buffer at its size
    std::size_t allocations = 0;
    std::size_t cycles = 0;
    for (auto _ : state) {
        // A new scope per iteration limits the count to the cycles below and leaves out the
        // benchmark library's own work between iterations.
        bench::AllocationScope scope;
        for (int i = 0; i < kCyclesPerIteration; ++i) stack.Cycle();
        allocations += scope.Count();
        cycles += kCyclesPerIteration;
    }
    // An average over all iterations: 3 iterations make 300 cycles, so 600 allocations would be
    // reported as 2.
    state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / static_cast<double>(cycles);

    // Ten rebuilds run before the scope is opened, so first-time growth on this path is not
    // counted. The timed loop has ended by now, so rebuilds add nothing to the reported time.
    for (int i = 0; i < 10; ++i) stack.Rebuild();
    bench::AllocationScope scope;
    for (int i = 0; i < 100; ++i) stack.Rebuild();
    state.counters["allocs_per_rebuild"] = static_cast<double>(scope.Count()) / 100.0;
    // Items are open and close cycles; the rebuilds are not included.
    state.SetItemsProcessed(static_cast<int64_t>(cycles));
}
BENCHMARK(BM_WindowOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
