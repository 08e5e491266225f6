/*
 * Builds a sorted list of spawn times from the child markers and works it off against the batch's
 * own clock. Each Tick advances the clock, then spawns, waits, ends the batch or jumps ahead. Ids
 * of recorded spawns collect in entities and hold back both the end and the jump until
 * RemoveEntity has taken them out.
 */
#include "game/entity/ProduceBatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/ProduceModel.h"

namespace Korvane {

void ProduceBatch::StartBatch(EntityProducer& producer) {
    if (!m_IsEnded) return;
    m_IsEnded = false;
    models.clear();
    const eng::GameObject& self = GetGameObject();
    for (int i = 0, n = self.ChildCount(); i < n; ++i)
        if (ProduceModel* marker = self.GetChildObject(i)->GetComponent<ProduceModel>();
            marker && marker->IsActiveAndEnabled())
            models.emplace_back(marker);
    time = 0.f;
    earlier = false;
    timeNode.clear();
    entities.clear();
    for (const auto& ref : models) {
        const ProduceModel& marker = *ref.Get();
        // A birthTime of 2 with repeatNumber 2 and repeatInvoke 0.5 gives three nodes, at 2, 2.5
        // and 3.
        timeNode.push_back({ref, marker.birthTime});
        for (int i = 1; i <= marker.repeatNumber; ++i)
            timeNode.push_back({ref, marker.birthTime + marker.repeatInvoke * static_cast<float>(i)});
    }
    // Stable, so nodes due together keep their marker order from run to run.
    std::stable_sort(timeNode.begin(), timeNode.end(),
                     [](const ProduceTime& a, const ProduceTime& b) { return a.time < b.time; });
    // Raised last, so listeners see the finished time line.
    producer.BatchStart(*this);
}

void ProduceBatch::Tick(float deltaTime, EntityProducer& producer) {
    if (m_IsEnded) return;
    time += deltaTime;
    ProduceTime produce;
    // One node per call: if a long frame makes several due, the rest follow on the next ticks.
    if (TimeProduce(time, produce)) {
        // A marker destroyed since the batch started spawns nothing.
        ProduceModel* marker = produce.model.Get();
        if (!marker) return;
        const int eid = producer.CreateEntity(*this, *marker);
        if (marker->record) AddEntity(eid);
        return;
    }
    if (!entities.empty()) return;
    if (timeNode.empty()) {
        StopBatch(producer);
        return;
    }
    // Only after a recorded spawn; otherwise a first marker due at 5 seconds would be pulled
    // forward on the first tick.
    if (earlier) SkipToNextTime();
}

bool ProduceBatch::TimeProduce(float now, ProduceTime& produce) {
    if (timeNode.empty() || now < timeNode.front().time) return false;
    produce = timeNode.front();
    timeNode.erase(timeNode.begin());
    return true;
}

void ProduceBatch::AddEntity(int eid) {
    earlier = true;
    // Each id is held once, so a single removal is enough to release it.
    if (std::find(entities.begin(), entities.end(), eid) == entities.end()) entities.push_back(eid);
}

void ProduceBatch::RemoveEntity(int eid) {
    auto it = std::find(entities.begin(), entities.end(), eid);
    if (it != entities.end()) entities.erase(it);
}

void ProduceBatch::SkipToNextTime() {
    // Moves only the clock, say from 4 to 9; the spawn follows on the next Tick, and later nodes
    // keep their spacing.
    if (!timeNode.empty() && time < timeNode.front().time) time = timeNode.front().time;
}

void ProduceBatch::StopBatch(EntityProducer& producer) {
    if (m_IsEnded) return;
    // Set before the event, so Continue called by a listener sees this batch as ended and starts
    // the next.
    m_IsEnded = true;
    producer.BatchEnd(*this);
    timeNode.clear();
    entities.clear();
}

}  // namespace Korvane
