/*
 * Walks the batch list with an index that moves past each batch as it is started. The producer's
 * Continue calls NextBatch, and Tick passes time to the batch in play. When NextBatch finds
 * nothing left, the current batch stays null, and the next Tick takes that as the end of the
 * phase.
 */
#include "game/entity/ProducePhase.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/ProduceBatch.h"

namespace Korvane {

void ProducePhase::Reflect(eng::Reflector& r) {
    r.Field("phaseLocation", &ProducePhase::phaseLocation).Field("batchs", &ProducePhase::batchs);
}

ProduceBatch* ProducePhase::CurrentBatch() const { return currentBatch.Get(); }

int ProducePhase::RemainingBatches() const {
    const int left = static_cast<int>(batchs.size()) - index;
    return left > 0 ? left : 0;
}

void ProducePhase::StartPhase(EntityProducer& producer) {
    if (!m_IsEnded) return;
    m_IsEnded = false;
    // Reset before the start event, so listeners asking for RemainingBatches get the whole list.
    index = 0;
    producer.PhaseStart(*this);
    currentBatch.Reset();
    NextBatch(producer);
}

void ProducePhase::NextBatch(EntityProducer& producer) {
    if (const ProduceBatch* batch = currentBatch.Get(); batch && !batch->IsEnded()) return;
    currentBatch.Reset();
    // A batch missing from the scene is passed over rather than ending the phase early.
    while (index < static_cast<int>(batchs.size())) {
        // Advanced before the batch starts, so with three batches RemainingBatches gives 2 while
        // the first one's start event runs.
        ProduceBatch* next = batchs[static_cast<size_t>(index++)].Get();
        if (!next) continue;
        currentBatch = next;
        next->StartBatch(producer);
        return;
    }
}

void ProducePhase::Tick(float deltaTime, EntityProducer& producer) {
    if (ProduceBatch* batch = currentBatch.Get())
        batch->Tick(deltaTime, producer);
    else
        StopPhase(producer);
}

void ProducePhase::StopPhase(EntityProducer& producer) {
    if (m_IsEnded) return;
    // Set before the event: Continue called by a listener then goes on to the next phase instead
    // of looking for another batch here.
    m_IsEnded = true;
    producer.PhaseEnd(*this);
    currentBatch.Reset();
}

}  // namespace Korvane
