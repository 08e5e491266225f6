// Frame cost of the GL renderer: lit objects with shadows and a particle system at portrait
// 540x960, drawn offscreen under Mesa's software rasteriser (a private Xvfb when no display).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "bench/AllocCounter.h"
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
#include "tests/engine/render/XvfbDisplay.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.f / 60.f;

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
    for (const Color& c : palette) materials.push_back(std::make_unique<Material>("Bench", ShaderKind::Lit, c));
    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetLocalScale({8, 1, 8});
    ground->AddComponent<MeshFilter>()->primitive = PrimitiveType::Plane;
    ground->AddComponent<MeshRenderer>()->material = materials[4].get();
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    const int side = 25;
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Thing");
        go->GetTransform().SetPosition({(static_cast<float>(i % side) - side / 2.f) * 1.5f, 0.5f,
                                        (static_cast<float>(i / side) - 8.f) * 1.5f});
        go->GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        go->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        go->AddComponent<MeshFilter>()->primitive = shapes[i % 3];
        go->AddComponent<MeshRenderer>()->material = materials[static_cast<std::size_t>(i % 4)].get();
    }
    GameObject* fx = GameObject::Create("Sparks");
    fx->GetTransform().SetPosition({0, 1, 0});
    fx->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->maxParticles = 200;
    ps->rateOverTime = 400;
    ps->startLifetimeMin = ps->startLifetimeMax = 2.f;
    ps->startSpeedMin = 2;
    ps->startSpeedMax = 6;
    ps->gravityModifier = 0.3f;
}

void BM_RenderScene(benchmark::State& state) {
    std::string why;
    if (!testsupport::XvfbDisplay::Ensure(why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    eng::GlWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    auto window = eng::GlWindow::Open(options, why);
    if (!window) {
        state.SkipWithError(("no GL window: " + why).c_str());
        return;
    }
    std::vector<std::unique_ptr<eng::Material>> materials;
    {
        eng::World world;
        world.AddSystem<eng::RenderRegistry>(kWidth, kHeight);
        auto gl = eng::GlRenderer::Create({}, why);
        if (!gl) {
            state.SkipWithError(why.c_str());
            return;
        }
        eng::GlRenderer* renderer = gl.get();
        world.AddSystem<eng::RenderSystem>(std::move(gl));
        BuildScene(static_cast<int>(state.range(0)), materials);
        for (int i = 0; i < 90; ++i) world.Step(kFrame);  // particles at their cap, buffers grown
        glFinish();

        std::size_t allocs = 0;
        long frames = 0;
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            bench::AllocationScope scope;
            world.Step(kFrame);
            allocs += scope.Count();
            glFinish();  // count the GPU (rasteriser) work, not just the submission
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
        }
        const eng::RenderStats& stats = renderer->Stats();
        state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
        state.counters["allocs_per_frame"] =
            bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(frames) : -1.0;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["particles"] = stats.particles;
        state.counters["objects"] = static_cast<double>(state.range(0));
    }
}
BENCHMARK(BM_RenderScene)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
