#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class EntityProducer;
class ProduceBatch;

/// An ordered list of batches played one after another; where the player's car stands for it.
/// A phase ends on the first tick after its last batch has ended and the producer has been
/// continued.
class ProducePhase final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    void StartPhase(EntityProducer& producer);
    void NextBatch(EntityProducer& producer);
    void Tick(float deltaTime, EntityProducer& producer);
    void StopPhase(EntityProducer& producer);
    bool IsEnded() const { return m_IsEnded; }

    /// The batch playing, or null.
    ProduceBatch* CurrentBatch() const;
    /// Batches not yet started.
    int RemainingBatches() const;

    eng::Ref<eng::Transform> phaseLocation;
    std::vector<eng::Ref<ProduceBatch>> batchs;

private:
    eng::Ref<ProduceBatch> currentBatch;
    int index = 0;
    bool m_IsEnded = true;
};

}  // namespace Korvane
