#pragma once
// What a long run must keep flat, sampled at the end of the frame that logs each stage result:
// the engine objects alive (their handle slots in use) and the process's resident memory. The
// report adds both to each stage.

#include <vector>

#include "engine/core/WorldSystem.h"

namespace korvane_app {

class StageSampler final : public eng::WorldSystem {
public:
    struct Sample {
        long liveObjects = 0;
        double rssMb = 0;
    };

    int Order() const override { return 999; }  // before --stages may end the run in this frame
    void EndFrame(eng::World& world) override;
    const std::vector<Sample>& Samples() const { return m_samples; }

    /// Resident memory of this process in MiB, to 0.1; 0 when the system does not say.
    static double ResidentMb();

private:
    std::vector<Sample> m_samples;
};

}  // namespace korvane_app
