#pragma once
// The mode of every ordinary stage.
//
// How this works: `Initialize` finds the scene's entity producer, opens the launch window on a
// chapter's first stage (the pre-start window otherwise) and shows the player's car at the
// first phase's location with the car state carried over. The producer's first batch runs from
// the moment the car is shown; what it asks for becomes enemy cars, soldiers, rewards and keys
// (`CreatEnemy`), and those shown before the start wait without AI. The windows drive the rest:
// launch start → camera step 1 → reward choice → camera step 2 → pre-start → continue begins
// the stage. A cleared batch continues the producer while batches are left and ends the stage
// in success after the last one; a wave cleared before the stage has begun counts once it has.
// Where the scene has an exit door, the last clear opens it instead, and the stage ends in
// success once the car has been carried in through it.

#include <memory>

#include "engine/core/Ref.h"
#include "game/modes/NormalGame.h"

namespace Korvane {

class EntityProducer;
class ExitDoor;
class ProduceBatch;
class ProducePhase;
struct CreateEntity;

class AdventureGame : public NormalGame {
public:
    ~AdventureGame() override;

    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Adventure; }

    void Initialize() override;
    void Shutdown() override;
    void OnClickUIPreStartContinue() override;
    void OnClickUILunchStart() override;
    void OnClickUIChooseContinue() override;
    void ShowPlayer() override;
    void OnPlayerActivate() override;
    void OnGameBegin() override;

    void Launch();
    void PreStart();
    /// A car was equipped in the garage: the player's car is replaced by it, with the shop's
    /// weapon of that car, the upgrades and the carried-over HP (full when none is carried).
    void ChangePlayer(bool equip);
    /// "OnUpCostChanged": the car takes the new upgrade factors; an HP level also heals one step.
    void RefreshPlayer(bool addHp);
    /// Turns one spawn request into the entity its type id's range names.
    void CreatEnemy(const CreateEntity& create);
    /// The current batch has ended.
    void EnemyHasCleared();
    void QuitFight();

    EntityProducer* Producer() const;
    ExitDoor* Exit() const;

private:
    void OnBatchEnd(ProduceBatch& batch);
    void OnPhaseEnd(ProducePhase& phase);
    void SucceedStage();
    void ListenToProducer(bool listen);
    void ListenToMessages(bool listen);
    void ListenToExit(bool listen);
    /// Runs a camera step, then `next` if the stage it began in is still the current one.
    void RunViewStep(int step, void (AdventureGame::*next)());
    void OpenChoose();

    eng::Ref<EntityProducer> m_Producer;
    eng::Ref<ExitDoor> m_Exit;
    // Bumped at every stage start and end, so a late camera callback knows its stage is gone.
    int m_StageSerial = 0;
    bool m_ProducerListened = false;
    bool m_MessagesListened = false;
    // The wave was cleared while the windows were still up; it counts once the stage begins.
    bool m_ClearedBeforeBegin = false;
};

}  // namespace Korvane
