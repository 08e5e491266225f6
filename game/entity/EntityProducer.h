#pragma once
// The stage's spawner.
//
// How this works: a stage scene holds one producer with an ordered list of phases; each phase
// holds an ordered list of batches; each batch holds spawn markers. Running the producer plays
// one phase and one batch at a time: the batch turns its markers into a time line and, as its
// clock (scaled time) reaches each entry, fires `OnCreateEntity` with the marker's type id, a
// fresh entity id and the marker's pose — the game mode decides what to show. Recorded spawns
// keep the batch open until the framework reports them hidden. Every batch end and phase end
// pauses the producer until someone calls `Continue`, which is how the modes hold the waves
// between the player's actions. A started phase leaves `phases`.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/entity/CreateEntity.h"

namespace eng {
class Object;
class Reflector;
}  // namespace eng

namespace fw {
class EventArgs;
class EventComponent;
}  // namespace fw

namespace Korvane {

class ProduceBatch;
class ProduceModel;
class ProducePhase;

class EntityProducer final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    void Run();
    void Pause();
    void Continue();
    void NextPhase();

    /// A fresh entity id for `model`'s spawn, announced through `OnCreateEntity`.
    int CreateEntity(ProduceBatch& batch, ProduceModel& model);
    void PhaseStart(ProducePhase& phase);
    void PhaseEnd(ProducePhase& phase);
    void BatchStart(ProduceBatch& batch);
    void BatchEnd(ProduceBatch& batch);

    bool inRunning() const { return m_InRunning; }
    void SetInRunning(bool value) { m_InRunning = value; }
    bool inPausing() const { return m_InPausing; }
    void SetInPausing(bool value) { m_InPausing = value; }
    ProducePhase* CurrentPhase() const;
    /// Whether a batch is still to come after the current one: in the current phase or in a
    /// phase not yet started.
    bool HasMoreBatches() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Phases not yet started, in play order.
    std::vector<eng::Ref<ProducePhase>> phases;
    /// An editor switch; it changes nothing at run time.
    bool unitTest = false;

    eng::Event<ProducePhase&> OnPhaseStart;
    eng::Event<ProducePhase&> OnPhaseEnd;
    eng::Event<ProduceBatch&> OnBatchStart;
    eng::Event<ProduceBatch&> OnBatchEnd;
    eng::Event<const Korvane::CreateEntity&> OnCreateEntity;

private:
    void OnHideEntityComplete(eng::Object* sender, const fw::EventArgs& e);
    void Unsubscribe();

    eng::Ref<ProducePhase> currentPhase;
    bool m_InRunning = false;
    bool m_InPausing = false;
    fw::EventComponent* m_SubscribedEvents = nullptr;
};

}  // namespace Korvane
