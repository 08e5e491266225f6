#pragma once
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {
class Engine;
}

namespace korvane_app {

/// Watches preloading at the end of every frame. Preloading that cannot finish (every load
/// answered, one or more failed) would otherwise wait for ever without a word: the watch
/// keeps the failure lines and, in a headless run, asks the engine to stop; a windowed run
/// prints them once and stays open.
class PreloadWatch final : public eng::WorldSystem {
public:
    PreloadWatch(eng::Engine& engine, bool stopOnFailure) : m_engine(engine), m_stopOnFailure(stopOnFailure) {}

    int Order() const override { return 100; }
    void EndFrame(eng::World& world) override;

    void SetStopOnFailure(bool stop) { m_stopOnFailure = stop; }
    bool Failed() const { return m_failed; }
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    eng::Engine& m_engine;
    bool m_stopOnFailure;
    bool m_failed = false;
    std::vector<std::string> m_failures;
};

}  // namespace korvane_app
