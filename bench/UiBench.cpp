// A built window of 50 widgets: per-frame cost of bringing its canvas up to date (layout and
// draw list), idle and with a change every frame, and heap allocations per frame (goal 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Anchors and pivot all sit at the middle, so pos is the offset from the parent's centre to the
// node's own.
eng::RectTransform* Node(const char* name, eng::Transform& parent, eng::Vector2 size, eng::Vector2 pos) {
    auto* rt = eng::GameObject::Create(name, &parent)->AddComponent<eng::RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    return rt;
}

// 50 widgets: 10 labelled buttons, 10 images, 10 texts, 5 sliders, 5 toggles, and a masked
// scroll view whose grid holds 10 item images.
struct Window {
    // These point at components owned by the world, so the Window must not be used after the world
    // is gone.
    std::vector<eng::Slider*> sliders;
    std::vector<eng::Text*> texts;
    // Counts widgets, not nodes: labels, fills, check marks, the scroll view and its content are
    // left out. 10 + 10 + 10 + 5 + 5 + 10 makes 50.
    int widgets = 0;

    explicit Window(eng::Transform& root) {
        for (int i = 0; i < 10; ++i) {
            auto* b = Node("Button", root, {200, 80}, {-400.f + 90.f * static_cast<float>(i), 800});
            b->GetGameObject().AddComponent<eng::Image>();
            b->GetGameObject().AddComponent<eng::Button>();
            Node("Label", *b, {200, 80}, {})->GetGameObject().AddComponent<eng::Text>()->SetText("Button");
            ++widgets;
        }
        for (int i = 0; i < 10; ++i, ++widgets)
            Node("Image", root, {64, 64}, {-400.f + 90.f * static_cast<float>(i), 600})->GetGameObject().AddComponent<eng::Image>();
        for (int i = 0; i < 10; ++i, ++widgets) {
            auto* t = Node("Text", root, {300, 50}, {-300, 400.f - 50.f * static_cast<float>(i)})->GetGameObject().AddComponent<eng::Text>();
            // Mixes Latin letters, digits and Chinese characters, so layout meets both one-byte
            // and multi-byte UTF-8.
            t->SetText("Chapter " + std::to_string(i + 1) + " 第" + std::to_string(i + 1) + "章");
            texts.push_back(t);
        }
        for (int i = 0; i < 5; ++i, ++widgets) {
            auto* track = Node("Slider", root, {400, 30}, {250, 400.f - 60.f * static_cast<float>(i)});
            track->GetGameObject().AddComponent<eng::Image>();
            auto* slider = track->GetGameObject().AddComponent<eng::Slider>();
            auto* fill = Node("Fill", *track, {0, 0}, {});
            // Replaces the centred placement from Node: anchored to the track's left edge over its
            // full height with no extra size, the fill starts with zero width. The slider gets it
            // as its fillRect below.
            fill->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
            fill->GetGameObject().AddComponent<eng::Image>();
            slider->fillRect = fill;
            sliders.push_back(slider);
        }
        for (int i = 0; i < 5; ++i, ++widgets) {
            auto* box = Node("Toggle", root, {60, 60}, {-400.f + 90.f * static_cast<float>(i), -100});
            box->GetGameObject().AddComponent<eng::Image>();
            auto* toggle = box->GetGameObject().AddComponent<eng::Toggle>();
            toggle->graphic = Node("Check", *box, {40, 40}, {})->GetGameObject().AddComponent<eng::Image>();
        }
        // Background, mask and scrolling sit on one object, and the content is its child, so the
        // mask applies to the items.
        auto* view = Node("Scroll", root, {600, 400}, {0, -500});
        view->GetGameObject().AddComponent<eng::Image>();
        view->GetGameObject().AddComponent<eng::RectMask>();
        auto* scroll = view->GetGameObject().AddComponent<eng::ScrollRect>();
        auto* content = Node("Content", *view, {600, 800}, {});
        // Stretches with the view's width and hangs from its top edge at a height of 800. The view
        // is 400 high, so there is something to scroll.
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 800}, {});
        auto* grid = content->GetGameObject().AddComponent<eng::GridLayoutGroup>();
        grid->cellSize = {180, 180};
        grid->spacing = {10, 10};
        // Ten items in 3 columns need 4 rows: 3 * 180 + 2 * 10 = 560 wide and 4 * 180 + 3 * 10 =
        // 750 high, inside the 600 by 800 content. The 10 by 10 size given to each item is only a
        // placeholder for the grid's cell size.
        grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        scroll->content = content;
        for (int i = 0; i < 10; ++i, ++widgets) Node("Item", *content, {10, 10}, {})->GetGameObject().AddComponent<eng::Image>();
    }
};

void BM_UiFrame(benchmark::State& state) {
    const bool change = state.range(0) != 0;
    // Declared before the window so that it is destroyed after it, and before the Create calls,
    // which name no world themselves.
    eng::World world;
    world.AddSystem<eng::InputSystem>();
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    auto* canvasGo = eng::GameObject::Create("Canvas");
    canvasGo->AddComponent<eng::RectTransform>();
    eng::Canvas* canvas = canvasGo->AddComponent<eng::Canvas>();
    canvasGo->AddComponent<eng::CanvasScaler>()->referenceResolution = {1080, 1920};
    canvasGo->AddComponent<eng::GraphicRaycaster>();
    Window window(canvasGo->GetTransform());
    for (int i = 0; i < 3; ++i) world.Step(kFrame);  // past Start, first layout and buffer growth
    eng::UiSystem& ui = eng::UiSystem::Of(world);

    std::size_t allocs = 0;
    long frames = 0;
    // Subtracted at the end, so rebuilds from the three warm-up steps don't count.
    const std::size_t rebuildsBefore = ui.RebuildCount();
    for (auto _ : state) {
        bench::AllocationScope scope;
        // Each slider returns every 5 frames while the values cycle over 7, so successive writes
        // to one slider always differ: slider 0 gets 0, then 5/7, then 3/7. Writing the same value
        // twice might leave the canvas nothing to do. The call is inside the allocation scope, so
        // its own allocations count too.
        if (change) window.sliders[static_cast<std::size_t>(frames % 5)]->SetValue(static_cast<float>(frames % 7) / 7.f);
        // Steps the whole world, so the time includes input and event handling as well as the
        // canvas.
        world.Step(kFrame);
        allocs += scope.Count();
        ++frames;
    }
    // -1 marks a build that can't count allocations, which keeps it apart from a true zero.
    state.counters["allocs_per_frame"] =
        bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(frames) : -1.0;
    state.counters["rebuilds_per_frame"] = static_cast<double>(ui.RebuildCount() - rebuildsBefore) / static_cast<double>(frames);
    state.counters["widgets"] = window.widgets;
    // Taken after the loop, so quads and batches describe the draw list as the last frame left it,
    // not a total over frames.
    state.counters["quads"] = static_cast<double>(canvas->GetDrawList().QuadCount());
    state.counters["batches"] = static_cast<double>(canvas->GetDrawList().Batches().size());
}

}  // namespace

// 0: idle frames; 1: a slider changes every frame, so the canvas relays out and rebuilds.
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(1);
