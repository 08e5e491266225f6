#pragma once
#include "engine/core/WorldSystem.h"

namespace eng {
class Engine;
}

namespace korvane_app {

/// --stages N: asks the engine to stop at the end of the frame in which the Nth stage result
/// was logged.
class StageLimit final : public eng::WorldSystem {
public:
    StageLimit(eng::Engine& engine, int stages) : m_engine(engine), m_stages(stages) {}
    int Order() const override { return 1001; }
    void EndFrame(eng::World& world) override;

private:
    eng::Engine& m_engine;
    int m_stages;
};

}  // namespace korvane_app
