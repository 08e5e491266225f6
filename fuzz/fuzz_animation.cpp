// Any bytes as an animator controller and as a property clip: bad parts are reported and
// skipped; whatever parses then runs for a few frames on an object, and must neither crash nor
// hang however odd its lengths, speeds and times.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

// Drives one parsed controller through its parameters, then its states, then a long step. The
// animator holds only a pointer to the controller, which the caller keeps alive until this world
// is gone.
void RunController(eng::AnimatorController& controller) {
    eng::World world;
    world.AddSystem<eng::AnimationWorld>();
    eng::GameObject* object = eng::GameObject::Create("Unit");
    auto* animator = object->AddComponent<eng::Animator>();
    animator->controller = &controller;
    animator->applyRootMotion = true;
    world.Step(kFrame);
    // Parameters are set one at a time with a step after each, and none is put back here, so later
    // steps run with the earlier values already changed.
    for (const eng::AnimatorParameter& p : controller.parameters) {
        switch (p.type) {
            case eng::AnimatorParameterType::Float: animator->SetFloat(p.name, 1.f); break;
            case eng::AnimatorParameterType::Bool: animator->SetBool(p.name, true); break;
            case eng::AnimatorParameterType::Trigger: animator->SetTrigger(p.name); break;
        }
        world.Step(kFrame);
    }
    for (const eng::AnimatorLayer& layer : controller.layers)
        for (const eng::AnimatorState& state : layer.states) {
            // The layer is passed as -1, not the index of the layer being walked, so the state is
            // asked for by name alone; a name used in two layers makes the same call twice.
            animator->Play(state.name, -1, 0.5f);
            world.Step(kFrame);
        }
    world.Step(10.f);  // one long frame: many passes at once
    // Counts the animator's own layers, not the controller's, so the indices are ones it reports
    // having.
    for (int i = 0; i < animator->LayerCount(); ++i) {
        (void)animator->GetCurrentStateInfo(i);
        (void)animator->GetNextStateInfo(i);
    }
}

// Plays one clip on a small tree, Panel > Icon > Badge, which gives it objects one and two levels
// below the player to act on.
void RunClip(eng::AnimationClip& clip) {
    eng::World world;
    world.AddSystem<eng::AnimationWorld>();
    eng::GameObject* object = eng::GameObject::Create("Panel");
    eng::GameObject* icon = eng::GameObject::Create("Icon", &object->GetTransform());
    eng::GameObject::Create("Badge", &icon->GetTransform());
    auto* player = object->AddComponent<eng::ClipPlayer>();
    player->clips.push_back(&clip);
    player->Play();
    for (int i = 0; i < 4; ++i) world.Step(kFrame);
    // Ten seconds at once equals 600 normal frames; a looping clip of 0.25 s would go round 40
    // times in this single step.
    world.Step(10.f);
    // Jumps to three quarters of the clip and samples with no world step between, so seeking is
    // exercised apart from playback.
    player->SetNormalizedTime(clip.GetName(), 0.75f);
    player->Sample();
    (void)player->GetNormalizedTime(clip.GetName());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // libFuzzer calls this function many times in one process; the static's initialiser runs on
    // the first call only, so the shared registry is filled once.
    static const bool once = [] {
        spdlog::set_level(spdlog::level::off);
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::RegisterAnimationComponents(eng::ComponentRegistry::Instance());
        return true;
    }();
    (void)once;
    // A view of the fuzzer's buffer, not a copy: it has no terminating NUL and is valid only
    // during this call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        eng::LoadReport report;
        report.SetLogging(false);
        if (auto controller = eng::AnimatorController::Parse(text, "Units/Fuzz.controller.json", report))
            RunController(*controller);
    }
    {
        eng::LoadReport report;
        report.SetLogging(false);
        if (auto clip = eng::AnimationClip::Parse(text, "UI/Fuzz.anim.json", report)) RunClip(*clip);
    }
    return 0;
}
