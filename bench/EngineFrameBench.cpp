// A whole engine frame: World::Step of a headless engine running a scene with every system at
// work — driven rigid bodies crossing triggers, navigation agents walking between goals,
// animators switching states, an overlay canvas of widgets (one moving each frame) and a
// camera canvas, and the framework ticking (events fired and drained, an entity shown and
// hidden on its pooled instance). Counter: heap allocations per frame, goal 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/Engine.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/scene/SceneComponent.h"

namespace {

// Each Step is given this same simulated time whatever the wall clock says, so the 600 warm-up
// frames are 10 simulated seconds.
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kUnit = "Assets/GameMain/Entities/Trucks.tmpl.json";

// The parameter names must stay equal to the strings Walker::Update passes, "Speed" and "Hit". Hit
// can start from any state and leaves only to Idle, so a walker still moving passes through Idle
// before it runs again.
constexpr const char* kController = R"({
  "parameters": [ {"name": "Speed", "type": "float"}, {"name": "Hit", "type": "trigger"} ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ {"name": "Idle", "length": 1.0, "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
                {"name": "Hit", "length": 0.4} ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "Speed", "mode": "greater", "threshold": 0.5} ]},
      {"from": "Run", "to": "Idle", "conditions": [ {"parameter": "Speed", "mode": "less", "threshold": 0.5} ]},
      {"from": "*", "to": "Hit", "conditions": [ {"parameter": "Hit", "mode": "if"} ]},
      {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1.0} ] } ] })";

/// Sets its body's velocity every fixed step, so bodies keep crossing the triggers.
class Driver : public eng::Behaviour {
public:
    // Not owned. FixedUpdate uses it without a null check, so Build sets it before the first step.
    eng::RigidBody* body = nullptr;
    float phase = 0.f;
    void FixedUpdate() override {
        // At 0.02 radians a fixed step, a full turn takes about 314 steps. The horizontal speed
        // stays 3 throughout, since only the direction changes.
        phase += 0.02f;
        // The vertical speed is read back and passed on unchanged; writing 0 instead would cancel
        // gravity's pull on every fixed step.
        const eng::Vector3 v = body->GetVelocity();
        body->SetVelocity({3.f * std::cos(phase), v.y, 3.f * std::sin(phase)});
    }
};

/// Walks between goals on the navigation mesh and drives its animator from its speed.
class Walker : public eng::Behaviour {
public:
    eng::NavAgent* agent = nullptr;
    eng::Animator* animator = nullptr;
    // Index of the current goal. Update advances it before use, so a walker built with goal 0
    // heads for goals[1] first.
    int goal = 0;
    int frames = 0;
    void Update() override {
        static const eng::Vector3 goals[] = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
        // Having no path counts like having arrived. If a destination leaves the agent without a
        // path, the next frame moves on to the following goal instead of retrying the same one.
        if (!agent->HasPath() || agent->RemainingDistance() < 0.5f) {
            goal = (goal + 1) % 4;
            agent->SetDestination(goals[goal]);
        }
        // Above 0.5 the controller goes to Run and below it to Idle; at exactly 0.5 neither
        // condition holds and the state stays.
        animator->SetFloat("Speed", agent->Velocity().Magnitude());
        // Counting before the test puts the first hit on update 90, not on the first one. All
        // walkers count from 0, so their hits fall in the same frame.
        if (++frames % 90 == 0) animator->SetTrigger("Hit");
    }
};

// Adds no behaviour; it is the logic type that Traffic names when it shows the entity.
class Unit : public fw::EntityLogic {};

/// Ticks the framework's traffic: one event a frame, one entity shown and hidden in turn.
class Traffic : public eng::Behaviour {
public:
    fw::EventComponent* events = nullptr;
    fw::EntityComponent* entities = nullptr;
    // Its parity picks show or hide. Starting at 0 makes the first call a show, so a hide comes
    // only after a show was requested.
    int frame = 0;
    void Update() override {
        // Fired on every frame, also on those that show the entity, so the event load does not
        // depend on the hides below.
        events->Fire(events, fw::HideEntityCompleteEventArgs::Create(frame, kUnit, "Units", {}));
        // Frame 0 shows entity 1, frame 1 hides it, frame 2 shows it again. Reusing one id works
        // only because the two calls alternate.
        if (frame % 2 == 0) entities->ShowEntity<Unit>(1, kUnit, "Units");
        else entities->HideEntity(1);
        ++frame;
    }
};

// Creates a child of parent with the same centred layout for every widget, so callers differ only
// in size and position. The returned transform leads back to the object, to which the caller adds
// the visible component.
eng::RectTransform* Node(const char* name, eng::Transform& parent, eng::Vector2 size, eng::Vector2 pos) {
    auto* rt = eng::GameObject::Create(name, &parent)->AddComponent<eng::RectTransform>();
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    return rt;
}

// Owns everything a frame touches. Build must return true before Step is called, because Step uses
// engine and moving unchecked.
struct Scene {
    std::unique_ptr<eng::Engine> engine;
    eng::MemoryAssetSource unitSource;
    // The animators hold only raw pointers to this controller, so it has to outlive the engine's
    // objects.
    std::unique_ptr<eng::AnimatorController> controller;
    // Points at a component inside the engine's world, so it is valid only while engine is.
    eng::RectTransform* moving = nullptr;

    // On failure, fills error and returns false, leaving a partly built scene that the destructor
    // can still take down.
    bool Build(std::string& error) {
        eng::EngineConfig config;
        config.useGeneratedContent = false;
        engine = eng::Engine::CreateHeadless(config);
        eng::World& world = engine->GetWorld();
        // GameObject::Create takes no world argument, so the world is made current before the
        // first object is created.
        world.MakeCurrent();

        // Physics: a floor, triggers on a grid, 40 driven balls.
        auto* floor = eng::GameObject::Create("Floor");
        // A box of height 1 centred at -0.5 has its top at y = 0, the level the other heights here
        // are measured from.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < 25; ++i) {
            auto* trigger = eng::GameObject::Create("Zone");
            // Five columns and five rows, 4 apart, from -8 to 8. Zone 7 is column 2, row 1, which
            // gives (0, 0.5, -4).
            trigger->GetTransform().SetPosition({static_cast<float>(i % 5) * 4.f - 8.f, 0.5f, static_cast<float>(i / 5) * 4.f - 8.f});
            auto* box = trigger->AddComponent<eng::BoxCollider>();
            box->SetSize({1, 1, 1});
            box->SetTrigger(true);
        }
        for (int i = 0; i < 40; ++i) {
            auto* ball = eng::GameObject::Create("Ball");
            // Eight balls a row, 2 apart: ball 13 is column 5, row 1, at (2, 0.5, -2). With radius
            // 0.4 each starts 0.1 above the floor and drops onto it.
            ball->GetTransform().SetPosition({static_cast<float>(i % 8) * 2.f - 8.f, 0.5f, static_cast<float>(i / 8) * 2.f - 4.f});
            ball->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
            auto* driver = ball->AddComponent<Driver>();
            driver->body = ball->AddComponent<eng::RigidBody>();
            // Spreads the starting directions, so the balls do not all move in parallel; ball 1
            // starts 0.7 radians ahead of ball 0.
            driver->phase = static_cast<float>(i) * 0.7f;
        }

        // Navigation: a floor with pillars, 10 walkers with animators.
        auto addSource = [](eng::Vector3 center, eng::Vector3 size, int area) {
            auto* go = eng::GameObject::Create("NavBox");
            go->GetTransform().SetPosition(center);
            auto* source = go->AddComponent<eng::NavMeshSource>();
            source->size = size;
            source->area = area;
        };
        addSource({0, -0.1f, 0}, {50, 0.2f, 50}, 0);
        // Pillars centred at x = -12, -4, 4 and 12, each 3 wide, leave gaps of 5 between them.
        // Height 2 centred at 1 stands them on the floor.
        for (int i = 0; i < 4; ++i)
            addSource({-12.f + 8.f * static_cast<float>(i), 1, 0}, {3, 2, 3}, eng::NavMeshSource::NotWalkable);
        // The sources are created before this call and the agents after it, so the mesh covers the
        // whole level and is there when the agents are added.
        if (!world.GetSystem<eng::NavMeshWorld>()->Build()) {
            error = "navigation mesh build failed";
            return false;
        }
        eng::LoadReport report;
        controller = eng::AnimatorController::Parse(kController, "Walker.controller.json", report);
        if (!controller) {
            error = report.ToString();
            return false;
        }
        for (int i = 0; i < 10; ++i) {
            auto* go = eng::GameObject::Create("Walker");
            // The walkers stand 4 apart along z = -20, from x = -20 to 16, inside the floor's edge
            // at 25.
            go->GetTransform().SetPosition({-20.f + 4.f * static_cast<float>(i), 0, -20.f});
            auto* walker = go->AddComponent<Walker>();
            walker->agent = go->AddComponent<eng::NavAgent>();
            walker->animator = go->AddComponent<eng::Animator>();
            walker->animator->controller = controller.get();
            walker->goal = i % 4;
        }

        // UI: an overlay canvas of 40 widgets, one of them moving, and a camera canvas with a
        // nested canvas.
        auto* cameraGo = eng::GameObject::Create("UICamera");
        auto* camera = cameraGo->AddComponent<eng::Camera>();
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        auto* overlay = eng::GameObject::Create("Overlay");
        overlay->AddComponent<eng::RectTransform>();
        overlay->AddComponent<eng::Canvas>();
        overlay->AddComponent<eng::CanvasScaler>()->referenceResolution = {1080, 1920};
        overlay->AddComponent<eng::GraphicRaycaster>();
        // The images are 64 wide but only 30 apart, so each overlaps its neighbour by 34.
        for (int i = 0; i < 30; ++i)
            Node("Image", overlay->GetTransform(), {64, 64}, {-400.f + 30.f * static_cast<float>(i), 600})
                ->GetGameObject()
                .AddComponent<eng::Image>();
        // The strings are set once here, so building them costs nothing in the measured frames.
        for (int i = 0; i < 10; ++i)
            Node("Label", overlay->GetTransform(), {300, 50}, {-300, 400.f - 50.f * static_cast<float>(i)})
                ->GetGameObject()
                .AddComponent<eng::Text>()
                ->SetText("Score " + std::to_string(i));
        moving = Node("Moving", overlay->GetTransform(), {40, 40}, {});
        moving->GetGameObject().AddComponent<eng::Image>();
        auto* hud = eng::GameObject::Create("Hud");
        hud->AddComponent<eng::RectTransform>();
        auto* hudCanvas = hud->AddComponent<eng::Canvas>();
        hudCanvas->renderMode = eng::CanvasRenderMode::ScreenSpaceCamera;
        hudCanvas->worldCamera = camera;
        hud->AddComponent<eng::CanvasScaler>()->referenceResolution = {1080, 1920};
        // The panel carries a canvas of its own, so the icons below sit under two nested canvases.
        auto* nested = Node("Panel", hud->GetTransform(), {400, 400}, {});
        nested->GetGameObject().AddComponent<eng::Canvas>();
        for (int i = 0; i < 10; ++i) Node("Icon", *nested, {32, 32}, {static_cast<float>(i) * 36.f, 0})->GetGameObject().AddComponent<eng::Image>();

        // The framework: events, resources, entities and scenes ticking.
        unitSource.Add(kUnit, R"({"format": "template/1", "objects": [{"name": "Truck", "children": [{"name": "Body"}]}]})");
        auto* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        auto* events = framework->AddComponent<fw::EventComponent>();
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(&UnitCache());
        auto* entities = framework->AddComponent<fw::EntityComponent>();
        framework->AddComponent<fw::SceneComponent>();
        // The name must match the group Traffic asks for. The huge expiry time keeps the hidden
        // instance pooled, so later shows reuse it.
        if (!entities->AddEntityGroup({"Units", 60.f, 4, 1e9f, 0})) {
            error = "entity group refused";
            return false;
        }
        auto* traffic = framework->AddComponent<Traffic>();
        traffic->events = events;
        traffic->entities = entities;
        return true;
    }
    // Units come from their own cache over a memory source (the engine's reads the content).
    eng::AssetCache& UnitCache() {
        // Made on the first call and reused afterwards. It reads from unitSource, which therefore
        // has to outlive it.
        if (!m_unitCache) m_unitCache = std::make_unique<eng::AssetCache>(unitSource);
        return *m_unitCache;
    }
    void Step(long frame) {
        // Runs from 0 to 199 and jumps back to 0 at frame 200, so the position differs from the
        // previous frame's every time. It is set before the engine steps, so that same frame
        // handles the change.
        moving->SetAnchoredPosition({static_cast<float>(frame % 200), 0.f});
        engine->Step(kFrame);
    }
    ~Scene() {
        // Left to itself, C++ destroys members in reverse order, so the cache and the controller
        // would go before the engine whose components point at them. Resetting the engine first
        // prevents that.
        engine.reset();
        m_unitCache.reset();
    }

private:
    std::unique_ptr<eng::AssetCache> m_unitCache;
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    std::string error;
    if (!scene.Build(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long frame = 0;
    // Long enough for 300 show and hide pairs, six hits per walker and three runs of the moving
    // widget.
    for (; frame < 600; ++frame) scene.Step(frame);  // settled; every buffer and pool at its size

    std::size_t allocs = 0;
    long frames = 0;
    for (auto _ : state) {
        // A new scope for each iteration, read right after the step, keeps the benchmark loop's
        // own work out of the count.
        bench::AllocationScope scope;
        scene.Step(frame++);
        allocs += scope.Count();
        ++frames;
    }
    // A value of -1 means allocations could not be counted, which keeps it apart from a true 0.
    state.counters["allocs_per_frame"] =
        bench::AllocationCountingAvailable() ? static_cast<double>(allocs) / static_cast<double>(frames) : -1.0;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
