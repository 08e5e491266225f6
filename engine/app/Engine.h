#pragma once
#include <atomic>
#include <memory>

#include <string_view>

#include "engine/app/EngineConfig.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/OverlayAssetSource.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace eng {

/// One engine instance: a World with the engine systems installed (input, and the simulation
/// services linked into this build), plus what drivers need to run it. Headless engines are
/// what tests, the bot and benchmarks use:
///   auto engine = Engine::CreateHeadless({.seed = 7});
///   engine->Step(1 / 60.f);              // exactly one frame
///   engine->RunFor(2.f, 1 / 60.f);       // frames until two seconds have passed
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    static std::unique_ptr<Engine> CreateHeadless(EngineConfig config = {});

    const EngineConfig& Config() const { return m_config; }
    World& GetWorld() { return *m_world; }
    InputState& Input();
    AssetCache& Assets() { return *m_assets; }
    /// Problems found in the content's project settings (layers, tags, gravity, fixed step).
    const LoadReport& SettingsReport() const { return m_settingsReport; }

    /// Loads a *.scene.json asset into a new active scene; null (reasons in `report`) when it
    /// cannot be read. Problems inside a readable scene are reported and skipped.
    Scene* LoadScene(std::string_view assetName, LoadReport& report);

    /// Runs one frame of `dt` real seconds.
    void Step(float dt);
    /// Steps frames of `dt` until `seconds` of real time have passed (at least one frame).
    int RunFor(float seconds, float dt);

    /// Asks the driver to stop after the current frame. Safe to call from a signal handler.
    void RequestQuit() { m_quitRequested.store(true, std::memory_order_relaxed); }
    bool QuitRequested() const { return m_quitRequested.load(std::memory_order_relaxed); }

private:
    EngineConfig m_config;
    OverlayAssetSource m_content;
    LoadReport m_settingsReport;
    std::unique_ptr<World> m_world;
    std::unique_ptr<AssetCache> m_assets;
    std::atomic<bool> m_quitRequested{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "RequestQuit must be usable from a signal handler");
};

}  // namespace eng
