/*
 * Plays the queue of phases as a small state machine driven by the frame update. Run takes the
 * first phase, Update hands the frame time down through the phase to its batch, and both report
 * back through the start and end methods, which raise the events. The end methods also set the
 * pause flag, so time stands still until Continue picks the next batch or phase. Hide events
 * arrive outside this loop, through a subscription made in OnEnable and dropped in OnDisable. Run
 * has to come first, since Pause and Continue do nothing on a producer that is not running.
 */
#include "game/entity/EntityProducer.h"

#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/event/EventComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/ProduceBatch.h"
#include "game/entity/ProduceModel.h"
#include "game/entity/ProducePhase.h"

namespace Korvane {

// Only the settings and events are registered; the current phase and the running and pausing flags
// are left out.
void EntityProducer::Reflect(eng::Reflector& r) {
    r.Field("phases", &EntityProducer::phases)
        .Field("unitTest", &EntityProducer::unitTest)
        .EventField("OnPhaseStart", &EntityProducer::OnPhaseStart)
        .EventField("OnPhaseEnd", &EntityProducer::OnPhaseEnd)
        .EventField("OnBatchStart", &EntityProducer::OnBatchStart)
        .EventField("OnBatchEnd", &EntityProducer::OnBatchEnd)
        .EventField("OnCreateEntity", &EntityProducer::OnCreateEntity);
}

void EntityProducer::Run() {
    if (m_InRunning) return;
    m_InRunning = true;
    currentPhase.Reset();
    NextPhase();
}

void EntityProducer::NextPhase() {
    // A phase still playing is never cut short, so a stray call changes nothing.
    if (const ProducePhase* phase = currentPhase.Get(); phase && !phase->IsEnded()) return;
    currentPhase.Reset();
    // A phase missing from the scene is passed over.
    while (!phases.empty()) {
        ProducePhase* next = phases.front().Get();
        if (!next) {
            phases.erase(phases.begin());
            continue;
        }
        // Set before the start, because StartPhase raises events whose listeners may ask for
        // CurrentPhase.
        currentPhase = next;
        next->StartPhase(*this);
        // Removed after starting it: a listener of the phase start still sees it listed.
        if (!phases.empty() && phases.front().Get() == next) phases.erase(phases.begin());
        return;
    }
}

// Stops only the clocks in Update. Hide events are still handled, so a paused batch can lose its
// last open id.
void EntityProducer::Pause() {
    if (m_InRunning && !m_InPausing) m_InPausing = true;
}

void EntityProducer::Continue() {
    if (!m_InRunning || !m_InPausing) return;
    m_InPausing = false;
    ProducePhase* phase = currentPhase.Get();
    // With no phase left, clearing the pause is enough: the next Update switches the running flag
    // off.
    if (!phase) return;
    if (phase->IsEnded()) {
        NextPhase();
        return;
    }
    // A batch paused halfway just resumes with its clock where it stood; only an ended or absent
    // one makes the phase move on.
    if (const ProduceBatch* batch = phase->CurrentBatch(); !batch || batch->IsEnded()) phase->NextBatch(*this);
}

ProducePhase* EntityProducer::CurrentPhase() const { return currentPhase.Get(); }

bool EntityProducer::HasMoreBatches() const {
    // The phase's index already lies past the batch that is playing, so a listener of a batch end
    // gets an answer about later batches only.
    if (const ProducePhase* phase = currentPhase.Get(); phase && !phase->IsEnded() && phase->RemainingBatches() > 0)
        return true;
    for (const auto& ref : phases)
        if (const ProducePhase* phase = ref.Get(); phase && !phase->batchs.empty()) return true;
    return false;
}

void EntityProducer::Update() {
    if (!m_InRunning || m_InPausing) return;
    ProducePhase* phase = currentPhase.Get();
    // This is how a run finishes: Continue after the last phase finds no successor, leaves the
    // current phase null, and the flags fall here. Run can then be called again.
    if (!phase) {
        m_InRunning = false;
        m_InPausing = false;
        return;
    }
    if (!phase->IsEnded()) phase->Tick(eng::Time::DeltaTime(), *this);
}

void EntityProducer::PhaseStart(ProducePhase& phase) { OnPhaseStart.Invoke(phase); }
void EntityProducer::BatchStart(ProduceBatch& batch) { OnBatchStart.Invoke(batch); }

void EntityProducer::PhaseEnd(ProducePhase& phase) {
    // Must precede the event. A listener may call Continue at once, and pausing afterwards would
    // hold the phase it has just started.
    Pause();
    OnPhaseEnd.Invoke(phase);
}

void EntityProducer::BatchEnd(ProduceBatch& batch) {
    // Before the event for the same reason as in PhaseEnd: Continue from a listener must find the
    // producer paused.
    Pause();
    OnBatchEnd.Invoke(batch);
}

int EntityProducer::CreateEntity(ProduceBatch& batch, ProduceModel& model) {
    // Qualified because inside this class the bare name means the method. The object lives only
    // for this call, so a listener must copy what it needs later.
    Korvane::CreateEntity create;
    create.batch = &batch;
    create.model = &model;
    create.id = model.ID;
    create.serial = EntityExtension::GenerateSerialId();
    create.pos = model.GetTransform().GetPosition();
    create.rot = model.GetTransform().GetRotation();
    OnCreateEntity.Invoke(create);
    // The batch keeps this number for a recorded marker and matches it against later hide events.
    return create.serial;
}

void EntityProducer::OnEnable() {
    // Drops an earlier subscription first, so enabling twice does not leave two handlers.
    Unsubscribe();
    fw::EventComponent* events = GameEntry::Event();
    if (!events) return;
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId,
                      fw::EventHandler(this, &EntityProducer::OnHideEntityComplete));
    m_SubscribedEvents = events;
}

void EntityProducer::OnDisable() { Unsubscribe(); }

void EntityProducer::Unsubscribe() {
    fw::EventComponent* events = m_SubscribedEvents;
    // Cleared before the checks, so a second call returns at once. The old pointer is only used if
    // it is still the current event component.
    m_SubscribedEvents = nullptr;
    // At shutdown the pool may have dropped every handler already.
    if (!events || events != GameEntry::Event() || events->Count(fw::HideEntityCompleteEventArgs::EventId) == 0) return;
    events->Unsubscribe(fw::HideEntityCompleteEventArgs::EventId,
                        fw::EventHandler(this, &EntityProducer::OnHideEntityComplete));
}

void EntityProducer::OnHideEntityComplete(eng::Object*, const fw::EventArgs& e) {
    const auto* args = dynamic_cast<const fw::HideEntityCompleteEventArgs*>(&e);
    const ProducePhase* phase = currentPhase.Get();
    ProduceBatch* batch = phase ? phase->CurrentBatch() : nullptr;
    // Hides of entities the batch did not record are ignored by RemoveEntity. Removing the last id
    // does not end the batch here; its next Tick does.
    if (args && batch) batch->RemoveEntity(args->entityId);
}

}  // namespace Korvane
