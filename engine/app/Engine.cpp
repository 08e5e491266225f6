/*
 * Assembles a running engine: content folders, component types, asset loaders, project settings
 * and world systems, in that order, because each stage uses what the earlier ones set up.
 * LoadScene then fills the world from the asset cache, Step runs a single frame and RunFor repeats
 * it until the requested time is covered. Destruction announces the quit, then releases the world
 * before the cache.
 */
#include "engine/app/Engine.h"

#include <cmath>
#include <cstdlib>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationWorld.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/ModelAssets.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ISoundDevice.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/RenderRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/RenderSystem.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Passed to both the sound device and the AudioSystem, so the two agree on the number.
constexpr int kVoices = 32;

// Completes asynchronous asset loads at the start of each frame.
class AssetCompletionSystem : public WorldSystem {
public:
    explicit AssetCompletionSystem(AssetCache& cache) : m_cache(cache) {}
    int Order() const override { return -90; }
    void BeginFrame(World&) override { m_cache.Update(); }

private:
    // Held by reference, so the cache must outlive this system; ~Engine resets the world first.
    AssetCache& m_cache;
};

}  // namespace

// The argument is moved into m_config first, so everything after that must read m_config and not
// config.
Engine::Engine(EngineConfig config)
    : m_config(std::move(config)),
      m_world(std::make_unique<World>(World::Config{m_config.seed, m_config.fixedDeltaTime, 0.33f})),
      m_assets(std::make_unique<AssetCache>(m_content)) {
    m_content.AddFolder(m_config.contentRoot);
    for (const auto& root : m_config.extraContentRoots) m_content.AddFolder(root);
    // Added after the other folders, and in addition to any extra roots.
    if (m_config.useGeneratedContent) {
        // An environment variable that is set but empty counts as unset and gives the built-in
        // folder.
        const char* generated = std::getenv("KORVANE_GENERATED_CONTENT");
        m_content.AddFolder(generated && *generated ? generated : KORVANE_GENERATED_CONTENT_DIR);
    }
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterCoreComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterUiComponents(registry);
    RegisterUiAssetLoaders(*m_assets);
    // Loaders receive the name before the text while Parse takes the text first, so the lambda
    // swaps them.
    m_assets->RegisterLoader<AnimatorController>(
        [](const std::string& name, std::string_view text, AssetCache&, LoadReport& report) -> std::unique_ptr<Asset> {
            return AnimatorController::Parse(text, name, report);
        });
    m_assets->RegisterLoader<AnimationClip>(
        [](const std::string& name, std::string_view text, AssetCache&, LoadReport& report) -> std::unique_ptr<Asset> {
            return AnimationClip::Parse(text, name, report);
        });
    RegisterRenderComponents(registry);
    RegisterRenderAssetLoaders(*m_assets);
    RegisterModelAssets(registry, *m_assets);
    // Needs the content folders added above, and must come before PhysicsWorld, which takes its
    // gravity from the result.
    const ProjectSettings settings = ProjectSettings::Load(m_content, m_settingsReport);
    settings.Apply(*m_world);
    m_world->AddSystem<InputSystem>();
    m_world->AddSystem<AssetCompletionSystem>(*m_assets);
    m_world->AddSystem<PhysicsWorld>(settings.gravity);
    m_world->AddSystem<NavMeshWorld>();
    m_world->AddSystem<AnimationWorld>();
    m_world->AddSystem<UiSystem>(*m_world);
    // One device serves both the AudioSystem and the audio assets, so it is created before either.
    auto device = ISoundDevice::CreateDefault(m_config.headless, kVoices);
    m_world->AddSystem<AudioSystem>(device, kVoices);
    RegisterAudioAssets(*m_assets, device);
    // The screen (virtual when headless) and the null renderer; a windowed driver swaps in GL.
    m_world->AddSystem<RenderRegistry>(m_config.screenWidth, m_config.screenHeight);
    m_world->AddSystem<RenderSystem>();
}

Engine::~Engine() {
    // Sent while scenes, systems and assets all still exist, so whatever reacts to the quit can
    // use them.
    m_world->NotifyQuit();
    // Scenes hold references into the cache: they go first.
    m_world.reset();
    m_assets.reset();
}

Scene* Engine::LoadScene(std::string_view assetName, LoadReport& report) {
    m_world->MakeCurrent();
    return SceneLoader(*m_world, *m_assets).Load(assetName, &report);
}

std::unique_ptr<Engine> Engine::CreateHeadless(EngineConfig config) {
    config.headless = true;
    return std::make_unique<Engine>(std::move(config));
}

InputState& Engine::Input() { return m_world->GetSystem<InputSystem>()->State(); }

void Engine::Step(float dt) { m_world->Step(dt); }

int Engine::RunFor(float seconds, float dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0.f)) return 0;
    // The small slack absorbs rounding: if 2 s at 1/60 s divides to 120.00001, plain ceil would
    // give 121 frames, but with the slack it gives 120.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-4f)));
    // The quit flag is read between frames, so a request made during a frame lets that frame
    // finish.
    for (int i = 0; i < frames && !m_quitRequested; ++i) Step(dt);
    return frames;
}

}  // namespace eng
