// Any bytes as a stage scene and as a template, read inside the running game with every
// component it registers, so the fields of its producers, weapons, doors, traps, ... are read
// by the game's own code: a bad file is reported, never a crash or a hang. The game is booted
// once and plays its first stage while each input is loaded beside it, run for a few frames
// and unloaded again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "fuzz/FuzzGame.h"

namespace {

constexpr const char* kScene = "Assets/Fuzz/Fuzz.scene.json";
constexpr const char* kTemplate = "Assets/Fuzz/Fuzz.tmpl.json";

bool IsLive(const eng::World& world, const eng::Scene* scene) {
    return std::any_of(world.Scenes().begin(), world.Scenes().end(), [&](const auto& s) { return s.get() == scene; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = korvane_fuzz::FuzzGame::ScratchDir() / "content";
    // Never destroyed: the game outlives every input, and the process ends without tearing it down.
    static korvane_fuzz::FuzzGame& game = *[] {
        std::filesystem::create_directories(root / "Assets/Fuzz");
        return new korvane_fuzz::FuzzGame({}, {root});
    }();
    if (!game.Booted()) __builtin_trap();  // the real content must boot
    static const bool inStage = (game.StepIntoStage(5, 1200), true);
    (void)inStage;

    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {kScene, kTemplate}) std::ofstream(root / name, std::ios::binary | std::ios::trunc) << text;
    eng::Engine& engine = game.Engine();
    eng::World& world = engine.GetWorld();
    eng::LoadReport report;
    report.SetLogging(false);

    eng::Scene* scene = engine.LoadScene(kScene, report);
    if (auto* tpl = engine.Assets().LoadNow<eng::Template>(kTemplate, &report)) {
        if (eng::GameObject* made = tpl->Instantiate(nullptr, &report)) eng::Object::Destroy(made, 0.1f);
        engine.Assets().Release(tpl);
    }
    game.Step(3);
    if (scene && IsLive(world, scene)) eng::SceneLoader(world, engine.Assets()).Unload(*scene);
    engine.Assets().UnloadUnused();
    game.Step(1);
    return 0;
}
