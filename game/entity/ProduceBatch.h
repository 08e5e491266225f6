#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Korvane {

class EntityProducer;
class ProduceModel;

/// A pending spawn of a batch.
struct ProduceTime {
    eng::Ref<ProduceModel> model;
    float time = 0.f;
};

/// One wave group: its markers (the active and enabled `ProduceModel` children, in child
/// order) become a time line of spawns when it starts; it emits at most one spawn per tick as
/// its clock reaches them, and ends once every spawn is out and every recorded one has been
/// hidden. Once the player has cleared every recorded spawn so far, the next spawn comes at once.
class ProduceBatch final : public eng::Behaviour {
public:
    void StartBatch(EntityProducer& producer);
    void StopBatch(EntityProducer& producer);
    void Tick(float deltaTime, EntityProducer& producer);
    /// Takes the first pending spawn if `now` has reached it.
    bool TimeProduce(float now, ProduceTime& produce);
    void AddEntity(int eid);
    void RemoveEntity(int eid);
    void SkipToNextTime();
    bool IsEnded() const { return m_IsEnded; }

    /// Seconds since the batch started (scaled time).
    float time = 0.f;
    /// A recorded entity has been spawned in this batch.
    bool earlier = false;
    std::vector<eng::Ref<ProduceModel>> models;
    /// Entity ids of recorded spawns not yet hidden.
    std::vector<int> entities;
    const std::vector<ProduceTime>& TimeNodes() const { return timeNode; }

private:
    std::vector<ProduceTime> timeNode;
    bool m_IsEnded = true;
};

}  // namespace Korvane
