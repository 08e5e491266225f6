#pragma once
// What a long run must keep flat, sampled each time the game comes to the menu step before a
// stage is loaded: the previous stage's scene is gone by then, so what is left is what outlives
// stages. Engine objects are split three ways, since only the first can tell a leak apart from
// what the last fight happened to hold:
//   live    scene objects active in the hierarchy, with their components: the persistent
//           framework, the menu and any window left open; the same after every stage;
//   pooled  inactive scene objects, with their components: idle pooled instances and closed
//           windows kept for reuse, as many as the busiest use so far needed;
//   assets  every other engine object: loaded content, which grows as new content is seen.
// Resident memory is read at the same moment. The report gives stage N the sample taken on
// the way into it, i.e. after stage N-1.

#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {
class GameObject;
}

namespace korvane_app {

class StageSampler final : public eng::WorldSystem {
public:
    struct Sample {
        long liveObjects = 0;
        long pooledObjects = 0;
        long assetObjects = 0;
        double rssMb = 0;
    };

    void EndFrame(eng::World& world) override;
    /// One per visit of the menu step, in order.
    const std::vector<Sample>& Samples() const { return m_samples; }

    /// The engine objects of `world` counted as above.
    static Sample Count(const eng::World& world);
    /// Resident memory of this process in MiB, to 0.1; 0 when the system does not say.
    static double ResidentMb();

private:
    bool m_atMenu = false;
    std::vector<Sample> m_samples;
};

}  // namespace korvane_app
