// Frame cost of the GL renderer: lit objects with shadows and a particle system in a window opened
// as the game opens its own (size and multisampling from the windowed driver's and the window's
// defaults; a private Xvfb when no display), each frame presented and swapped. Only vsync is off,
// so the figure is the frame's cost, not the display's pace. The Hud case adds an overlay canvas
// whose counter text changes every frame; the Msaa4 case forces 4x multisampling whatever the
// rasteriser, to show what the software default saves.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "bench/AllocCounter.h"
#include "engine/app/WindowedDriver.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Material.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/XvfbDisplay.h"

namespace {

// The simulated step is the same however long a frame really takes, so a slow machine runs the
// same scene as a fast one.
constexpr float kFrame = 1.f / 60.f;

// The caller owns the materials and the renderers hold plain pointers to them, so the vector has
// to outlive the world the objects live in.
void BuildScene(int objects, std::vector<std::unique_ptr<eng::Material>>& materials) {
    using namespace eng;
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 22, -26});
    cam->GetTransform().SetEulerAngles({38, 0, 0});
    cam->AddComponent<Camera>()->farClip = 200;
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<Light>();
    const Color palette[] = {Color::FromBytes(224, 74, 60), Color::FromBytes(63, 143, 216), Color::FromBytes(242, 165, 65),
                             Color::FromBytes(142, 91, 216), Color::FromBytes(134, 184, 106)};
    // The vector may move its unique_ptrs as it grows, but the materials stay put, so get() is
    // stable. Index 4 goes to the ground and 0 to 3 to the objects.
    for (const Color& c : palette) materials.push_back(std::make_unique<Material>("Bench", ShaderKind::Lit, c));
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetLocalScale({8, 1, 8});
    ground->AddComponent<MeshFilter>()->primitive = PrimitiveType::Plane;
    ground->AddComponent<MeshRenderer>()->material = materials[4].get();
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    // Objects fill rows of 25, 1.5 apart. Object 0 sits at x = (0 - 12.5) * 1.5 = -18.75, z = -12;
    // with 500 objects there are 20 rows, the last at z = 16.5.
    const int side = 25;
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Thing");
        go->GetTransform().SetPosition({(static_cast<float>(i % side) - side / 2.f) * 1.5f, 0.5f,
                                        (static_cast<float>(i / side) - 8.f) * 1.5f});
        // Yaw varies without a random source, so each run draws the same picture: object 10 gets
        // 370 % 360 = 10 degrees.
        go->GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        go->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        // Shapes repeat every 3 objects and materials every 4, so all 12 pairings occur before the
        // pattern starts over.
        go->AddComponent<MeshFilter>()->primitive = shapes[i % 3];
        go->AddComponent<MeshRenderer>()->material = materials[static_cast<std::size_t>(i % 4)].get();
    }
    GameObject* fx = GameObject::Create("Sparks");
    fx->GetTransform().SetPosition({0, 1, 0});
    fx->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // 400 a second living 2 s would make 800, so the cap of 200 is what holds the count steady. It
    // is reached after about half a second, well inside the 90 warm-up frames.
    ps->maxParticles = 200;
    ps->rateOverTime = 400;
    ps->startLifetimeMin = ps->startLifetimeMax = 2.f;
    ps->startSpeedMin = 2;
    ps->startSpeedMax = 6;
    ps->gravityModifier = 0.3f;
}

eng::RectTransform* UiNode(const char* name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 size, eng::Vector2 at) {
    auto* rt = eng::GameObject::Create(name, &parent)->AddComponent<eng::RectTransform>();
    // Passing one point as both anchors gives a box of fixed size, placed by its centre relative
    // to that point of the parent.
    rt->Set(anchor, anchor, {0.5f, 0.5f}, size, at);
    return rt;
}

// A game HUD on a 1080x1920 reference: title, a masked strip of 24 icons, a button, and a
// counter text that is rewritten each frame. Returns the counter.
eng::Text* BuildHud() {
    using namespace eng;
    GameObject* go = GameObject::Create("Hud");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
    Transform& root = go->GetTransform();
    auto* title = UiNode("Title", root, {0.5f, 1.f}, {900, 160}, {0, -140})->GetGameObject().AddComponent<Text>();
    title->SetText("Korvane");
    title->SetFontSize(120);
    // The icons run from x = -1320 to 1210 in steps of 110 across a strip 1000 wide, so only the
    // nine from -440 to 440 fall inside the mask and the others are there to be clipped. Their red
    // value peaks at 40 + 23 * 8 = 224, which still fits a byte.
    RectTransform* strip = UiNode("Strip", root, {0.5f, 0.5f}, {1000, 140}, {0, 500});
    strip->GetGameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.4f});
    strip->GetGameObject().AddComponent<RectMask>();
    for (int i = 0; i < 24; ++i)
        UiNode("Icon", *strip, {0.5f, 0.5f}, {100, 100}, {static_cast<float>(i - 12) * 110.f, 0})
            ->GetGameObject()
            .AddComponent<Image>()
            ->SetColor(Color::FromBytes(static_cast<uint8_t>(40 + i * 8), 160, 220));
    RectTransform* button = UiNode("Button", root, {0.5f, 0.f}, {560, 160}, {0, 240});
    button->GetGameObject().AddComponent<Image>()->SetColor(Color::FromBytes(217, 130, 43));
    UiNode("Label", *button, {0.5f, 0.5f}, {560, 160}, {})->GetGameObject().AddComponent<Text>()->SetText("Play");
    // The pointer handed back is not owned by the caller; the text belongs to its game object and
    // is valid only while the world lives.
    auto* counter = UiNode("Counter", root, {0.f, 1.f}, {400, 80}, {220, -300})->GetGameObject().AddComponent<Text>();
    counter->SetFontSize(48);
    return counter;
}

// Negative, so it can't be mistaken for a real sample count passed to RunRenderScene.
constexpr int kWindowDefault = -1;

// Declaration order sets the teardown: the world with its renderer goes first at the end of the
// inner block, then the materials, then the window. GL objects are thus released while their
// context still exists, and no renderer outlives its material.
void RunRenderScene(benchmark::State& state, bool hud, int msaaSamples) {
    std::string why;
    // A display has to be there before the window is opened. Each setup failure marks the
    // benchmark as skipped with its reason and returns.
    if (!testsupport::XvfbDisplay::Ensure(why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    const eng::WindowedDriver::Options game;
    eng::GlWindow::Options options;
    options.width = game.width;
    options.height = game.height;
    options.vsync = false;
    auto window = eng::GlWindow::Open(options, why);
    if (!window) {
        state.SkipWithError(("no GL window: " + why).c_str());
        return;
    }
    int width = 0, height = 0;
    // The drawable can differ from the size asked for, so the registry and Present both use the
    // size the window reports.
    window->DrawableSize(width, height);
    std::vector<std::unique_ptr<eng::Material>> materials;
    {
        eng::World world;
        world.AddSystem<eng::RenderRegistry>(width, height);
        eng::GlRenderer::Options ro;
        ro.msaaSamples = msaaSamples;
        // An explicit count such as 4 passes through untouched. Otherwise a driver default of zero
        // or more wins, and a negative one leaves the choice to the window.
        if (ro.msaaSamples == kWindowDefault)  // as the windowed driver chooses
            ro.msaaSamples = game.msaaSamples >= 0 ? game.msaaSamples : window->DefaultMsaaSamples();
        auto gl = eng::GlRenderer::Create(ro, why);
        if (!gl) {
            state.SkipWithError(why.c_str());
            return;
        }
        // Taken before the move below, since gl is empty afterwards. The world owns the renderer
        // from then on, so this pointer is good until the inner block ends.
        eng::GlRenderer* renderer = gl.get();
        world.AddSystem<eng::RenderSystem>(std::move(gl));
        // Warm-up and measured frames share this path, so the warm-up exercises exactly what is
        // timed later.
        auto showFrame = [&] {
            world.Step(kFrame);
            renderer->Present(width, height);
            window->Swap();
        };
        BuildScene(static_cast<int>(state.range(0)), materials);
        eng::Text* counter = hud ? BuildHud() : nullptr;
        char digits[16];
        // Runs on from the warm-up into the measured loop. The shown number is 100 plus the
        // remainder by 900: frame 0 gives 100, frame 899 gives 999, frame 900 gives 100 again.
        long frame = 0;
        auto count = [&] {
            if (!counter) return;
            // Always three digits, so the text's arrays reach full size while warming up.
            const auto end = std::to_chars(digits, digits + sizeof digits, 100 + frame++ % 900).ptr;
            // to_chars writes no terminating zero, so the length has to come from its end pointer.
            counter->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        };
        // Particles at their cap, buffers grown, every digit in the glyph atlas.
        for (int i = 0; i < 90; ++i) {
            // Ninety frames count from 100 to 189, and the last digit alone passes through 0 to 9.
            count();
            showFrame();
        }
        // Waits for the GL work queued by the warm-up, which the first measured frame would
        // otherwise pay for.
        glFinish();

        std::size_t allocs = 0;
        long frames = 0;
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            bench::AllocationScope scope;
            count();
            showFrame();
            // Read before glFinish, so the figure covers the text change, the step, the present
            // and the swap, but not what the driver allocates while finishing.
            allocs += scope.Count();
            glFinish();  // count the GPU (rasteriser) work, not just the submission
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
        }
        // A reference into the renderer, so it must be read before the world is destroyed. The
        // values are those left after the last frame.
        const eng::RenderStats& stats = renderer->Stats();
        state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
        state.counters["allocs_per_frame"] =
            bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(frames) : -1.0;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["ui_batches"] = stats.uiBatches;
        state.counters["particles"] = stats.particles;
        state.counters["objects"] = static_cast<double>(state.range(0));
        // The count after the default was resolved, so it never shows the -1 marker.
        state.counters["msaa_samples"] = ro.msaaSamples;
    }
}
void BM_RenderScene(benchmark::State& state) { RunRenderScene(state, false, kWindowDefault); }
void BM_RenderSceneWithHud(benchmark::State& state) { RunRenderScene(state, true, kWindowDefault); }
void BM_RenderSceneMsaa4(benchmark::State& state) { RunRenderScene(state, false, 4); }
// Real time is needed because CPU time of the calling thread would miss the time spent waiting in
// glFinish. The argument is the object count that BuildScene receives.
BENCHMARK(BM_RenderScene)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderSceneWithHud)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderSceneMsaa4)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
