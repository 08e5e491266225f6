/*
 * Runs a stage as a chain of callbacks. Initialize finds the scene's producer and exit door,
 * subscribes to them and lets the base call ShowPlayer, which starts the producer and shows the
 * car. From then on events drive it: spawn requests go to CreatEnemy, batch ends to
 * EnemyHasCleared, window clicks through RunViewStep. m_StageSerial ties a pending camera callback
 * to its stage, and m_ClearedBeforeBegin carries an early clear over to OnGameBegin. Subscriptions
 * act on the stored producer and door, so they must be released before those references are
 * replaced.
 */
#include "game/modes/AdventureGame.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/entity/CreateEntity.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/ProduceModel.h"
#include "game/entity/ProducePhase.h"
#include "game/level/ExitDoor.h"
#include "game/modes/StagePreload.h"
#include "game/level/Polyline.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HPBarComponent.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerDataSave.h"
#include "game/progress/ProgressKeys.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/DataMessageNames.h"
#include "game/runtime/MonoSingletonBase.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyChariotData.h"
#include "game/units/EnemyPerson.h"
#include "game/units/PersonData.h"
#include "game/units/Key.h"
#include "game/units/KeyData.h"
#include "game/units/PlayerCarUpgrades.h"
#include "game/units/PlayerChariot.h"
#include "game/units/PlayerChariotData.h"
#include "game/units/Weapon.h"

namespace Korvane {

namespace {

constexpr const char* kNoProducer = "Can not find monster producer.";
// Stage indexes count from 0, so 8 is the ninth stage; SucceedStage picks its trace event by it.
constexpr int kBossStageIndex = 8;

// Both ends belong to the range: with 60000 and 69999, id 69999 matches and 70000 does not.
bool InRange(int id, int low, int high) { return id >= low && id <= high; }

std::shared_ptr<PlayerDataSave> CarRecord() {
    auto record = PlayerDataSave::FromNode(GameEntry::DataNode());
    return record ? record : std::make_shared<PlayerDataSave>();
}

// The route a spawned unit walks: the first polyline under its marker.
Polyline* PathOf(const ProduceModel* marker) {
    if (!marker) return nullptr;
    std::vector<Polyline*> found;
    marker->GetGameObject().GetComponentsInChildren<Polyline>(found);
    return found.empty() ? nullptr : found.front();
}

// Where the player's car stands: the current phase's location, else the producer itself.
void SpawnPose(const EntityProducer& producer, eng::Vector3& position, eng::Quaternion& rotation) {
    const eng::Transform* pose = &producer.GetTransform();
    if (const ProducePhase* phase = producer.CurrentPhase())
        if (const eng::Transform* location = phase->phaseLocation.Get()) pose = location;
    position = pose->GetPosition();
    rotation = pose->GetRotation();
}

int StageIndex() { return Settings::Get(GameEntry::Setting(), ProgressKeys::GameStageIndex); }

}  // namespace

// The delegates hold a plain pointer to this object, so a producer, door or data centre that
// outlives it would otherwise call into freed memory.
AdventureGame::~AdventureGame() {
    ListenToProducer(false);
    ListenToMessages(false);
    ListenToExit(false);
}

EntityProducer* AdventureGame::Producer() const { return m_Producer.Get(); }

ExitDoor* AdventureGame::Exit() const { return m_Exit.Get(); }

void AdventureGame::ListenToExit(bool listen) {
    ExitDoor* door = Exit();
    if (!door) return;
    const eng::Delegate<void()> moveStart(this, &AdventureGame::QuitFight);
    const eng::Delegate<void()> moveEnd(this, &AdventureGame::SucceedStage);
    // Removing first keeps a repeated call with true from adding the same handlers twice, so this
    // method needs no flag like the ones for the producer and the messages.
    door->OnMoveStart.RemoveListener(moveStart);
    door->OnMoveEnd.RemoveListener(moveEnd);
    if (!listen) return;
    door->OnMoveStart.AddListener(moveStart);
    door->OnMoveEnd.AddListener(moveEnd);
}

void AdventureGame::Initialize() {
    ++m_StageSerial;
    m_ClearedBeforeBegin = false;
    // The old producer and door are left before their references are overwritten, as the Listen
    // methods act on whatever the reference holds. The new producer must be found before
    // NormalGame::Initialize, because that calls ShowPlayer, which starts it.
    ListenToProducer(false);
    m_Producer = MonoSingletonBase::FindFirstLive<EntityProducer>();
    ListenToProducer(true);
    ListenToExit(false);
    m_Exit = MonoSingletonBase::FindFirstLive<ExitDoor>();
    ListenToExit(true);
    CameraController* camera = GameEntry::CameraController();
    if (StageIndex() == 0) {
        if (camera) camera->SetViewStep(true);
        Launch();
    } else {
        if (camera) camera->SetViewStep(false);
        PreStart();
    }
    OpenWindow(UIWindowNames::UIChapter, {0});
    OpenWindow(UIWindowNames::UIDollar, {});
    NormalGame::Initialize();
    ListenToMessages(true);
}

void AdventureGame::Shutdown() {
    // The base call below makes GameOver false again, so that check alone would let a late camera
    // callback through. The serial stops it: a step begun under serial 5 finds 6 after Shutdown
    // and 7 after the next Initialize.
    ++m_StageSerial;
    NormalGame::Shutdown();
    if (EntityProducer* producer = Producer()) producer->Pause();
    ListenToProducer(false);
    ListenToMessages(false);
    ListenToExit(false);
}

void AdventureGame::ListenToProducer(bool listen) {
    EntityProducer* producer = Producer();
    if (listen == m_ProducerListened) return;
    // With no producer the flag stays false, so a later call can try again. If a subscribed
    // producer is already gone, the flag still drops here, before the null return, and the next
    // producer can be subscribed.
    m_ProducerListened = listen && producer;
    if (!producer) return;
    using BatchListener = eng::Delegate<void(ProduceBatch&)>;
    using PhaseListener = eng::Delegate<void(ProducePhase&)>;
    using CreateListener = eng::Delegate<void(const CreateEntity&)>;
    if (listen) {
        producer->OnBatchEnd.AddListener(BatchListener(this, &AdventureGame::OnBatchEnd));
        producer->OnPhaseEnd.AddListener(PhaseListener(this, &AdventureGame::OnPhaseEnd));
    } else {
        producer->OnBatchEnd.RemoveListener(BatchListener(this, &AdventureGame::OnBatchEnd));
        producer->OnPhaseEnd.RemoveListener(PhaseListener(this, &AdventureGame::OnPhaseEnd));
        // Added when the car was shown; removing one that is not there is harmless.
        producer->OnCreateEntity.RemoveListener(CreateListener(this, &AdventureGame::CreatEnemy));
    }
}

void AdventureGame::ListenToMessages(bool listen) {
    if (listen == m_MessagesListened || !eng::World::Current()) return;
    using Listener = eng::Delegate<void(bool)>;
    if (listen) {
        DataCenter& center = DataCenter::Instance();
        m_MessagesListened = center.AddListener(DataMessageNames::ON_EQUIPCARDATA_CHANGED,
                                                Listener(this, &AdventureGame::ChangePlayer)) &&
                             center.AddListener(DataMessageNames::ON_UPCOST_CHANGED,
                                                Listener(this, &AdventureGame::RefreshPlayer));
        return;
    }
    m_MessagesListened = false;
    if (DataCenter* center = DataCenter::Current()) {
        center->RemoveListener(DataMessageNames::ON_UPCOST_CHANGED, Listener(this, &AdventureGame::RefreshPlayer));
        center->RemoveListener(DataMessageNames::ON_EQUIPCARDATA_CHANGED, Listener(this, &AdventureGame::ChangePlayer));
    }
}

void AdventureGame::Launch() {
    OpenWindow(UIWindowNames::UILaunch, {});
    if (HPBarComponent* bars = GameEntry::HPBar()) bars->HideCanvas();
}

void AdventureGame::PreStart() {
    OpenWindow(UIWindowNames::UIPreStart, {});
    if (TouchControlComponent* touch = GameEntry::TouchControl()) touch->ActiveMoveJoystick(true);
    if (HPBarComponent* bars = GameEntry::HPBar()) bars->ShowCanvas();
}

void AdventureGame::RunViewStep(int step, void (AdventureGame::*next)()) {
    CameraController* camera = GameEntry::CameraController();
    // Without a camera controller nothing would call back: go on at once.
    if (!camera) return (this->*next)();
    camera->RunViewStep(step, [this, next, stage = m_StageSerial] {
        if (stage == m_StageSerial && !GameOver()) (this->*next)();
    });
}

void AdventureGame::OpenChoose() { OpenWindow(UIWindowNames::UIChoose, {false}); }

void AdventureGame::OnClickUILunchStart() { RunViewStep(1, &AdventureGame::OpenChoose); }

void AdventureGame::OnClickUIChooseContinue() { RunViewStep(2, &AdventureGame::PreStart); }

void AdventureGame::OnClickUIPreStartContinue() {
    // A second press must not send the stage-enter event again.
    if (GameBegin()) return;
    CloseWindow(UIWindowNames::UIChapter);
    Trace("AC_StageEnter");
    StartGame();
}

void AdventureGame::OnGameBegin() {
    // StartGame has already raised GameBegin, so the EnemyHasCleared call below gets past the
    // check that stored the clear. The base goes first, so waiting enemies have their AI before
    // the stage can end.
    NormalGame::OnGameBegin();
    if (!m_ClearedBeforeBegin) return;
    m_ClearedBeforeBegin = false;
    EnemyHasCleared();
}

void AdventureGame::ShowPlayer() {
    EntityProducer* producer = Producer();
    if (!producer) {
        // No producer means no car either: MainPlayer stays null, and Update then neither pauses
        // nor fails the stage.
        fw::Log::Warning(kNoProducer);
        return;
    }
    const auto record = CarRecord();
    // The fight's units, bullets and effects are made now, while the pre-start window is up
    // (before the run: a started phase leaves the producer's list).
    StagePreload preload;
    preload.AddProducer(*producer);
    preload.AddPlayerWeapon(record->CurWeaponID());
    preload.Preload();
    // The run comes before SpawnPose, which asks the producer for its current phase. The pause
    // further down holds the producer until OnPlayerActivate continues it, once the car's show
    // event has come in.
    producer->Run();
    eng::Vector3 position;
    eng::Quaternion rotation;
    SpawnPose(*producer, position, rotation);
    EntityExtension::ShowPlayerChariot<PlayerChariot>(MakePlayerData(
        record->CurCarID(), record->CurWeaponID(), record->CurShield(), record->CurHp(), position, rotation));
    producer->Pause();
    OpenWindow(UIWindowNames::UIEnemyCount, {});
    producer->OnCreateEntity.AddListener(eng::Delegate<void(const CreateEntity&)>(this, &AdventureGame::CreatEnemy));
}

void AdventureGame::OnPlayerActivate() {
    NormalGame::OnPlayerActivate();
    // Also reached when ChangePlayer swaps the car, since a shown PlayerChariot leads here
    // whichever method asked for it; the producer is then continued again.
    if (EntityProducer* producer = Producer())
        producer->Continue();
    else
        fw::Log::Warning(kNoProducer);
}

void AdventureGame::CreatEnemy(const CreateEntity& create) {
    const int id = create.id;
    // The type id alone decides: 60123 is a soldier, 10005 a car, 80010 a reward, 90001 a key. An
    // id outside the four ranges, such as 70000, is dropped without a message.
    if (InRange(id, 60000, 69999)) {
        auto data = std::make_shared<EnemyPersonData>(create.serial, id);
        data->SetName("Enemy Person");
        data->SetPosition(create.pos);
        data->SetRotation(create.rot);
        data->Path = PathOf(create.model);
        EntityExtension::ShowEnemyPerson<EnemyPerson>(std::move(data));
    } else if (InRange(id, 10000, 19999)) {
        auto data = std::make_shared<EnemyChariotData>(create.serial, id);
        data->SetName("Enemy Chariot");
        data->SetPosition(create.pos);
        data->SetRotation(create.rot);
        data->Path = PathOf(create.model);
        EntityExtension::ShowEnemyChariot<EnemyChariot>(std::move(data));
    } else if (InRange(id, 80000, 89999)) {
        if (ItemComponent* items = GameEntry::ItemComponent()) items->TryGetReward(id, create.pos, create.rot, create.serial);
    } else if (InRange(id, 90000, 99999)) {
        auto data = std::make_shared<KeyData>(create.serial, id);
        data->SetPosition(create.pos);
        data->SetRotation(create.rot);
        // Within this range the remainder is 1 for 90001 alone: 90001 % 10000 is 1, while 90002
        // gives 2. So that one type of key can be picked up by enemies.
        data->canPickUpByEnemy = id % 10000 == 1;
        data->keyStats = KeyStats::OnMap;
        EntityExtension::ShowKey<Key>(std::move(data));
    }
}

void AdventureGame::OnBatchEnd(ProduceBatch&) { EnemyHasCleared(); }

void AdventureGame::OnPhaseEnd(ProducePhase&) {
    // A phase with batches after it: go straight on to the next phase's first batch.
    EntityProducer* producer = Producer();
    if (producer && producer->HasMoreBatches() && !GameOver()) producer->Continue();
}

void AdventureGame::EnemyHasCleared() {
    if (GameOver()) return;
    EntityProducer* producer = Producer();
    // The producer pauses at every batch end; while waves are left the stage goes on with
    // the next one instead of ending after the first.
    if (producer && producer->HasMoreBatches()) {
        producer->Continue();
        return;
    }
    // Reached with no batches left or no producer. The test for more batches stands above this
    // one, so batches follow one another even while the windows are up, and what gets stored is
    // the clear of the last one.
    if (!GameBegin()) {
        m_ClearedBeforeBegin = true;
        return;
    }
    if (ExitDoor* door = Exit()) {
        door->OpenDoor();  // the stage ends when the car drives in
        return;
    }
    // With no door both steps run back to back, in the order the door's OnMoveStart and OnMoveEnd
    // would bring them.
    QuitFight();
    SucceedStage();
}

void AdventureGame::SucceedStage() {
    if (GameOver()) return;
    // The stage index is read before QuitGame, which saves the progress and may move it on.
    Trace(StageIndex() == kBossStageIndex ? "AC_killboss" : "AC_stagepass");
    QuitGame("GameSuccess");
}

// Ends the driving but not the stage: GameOver stays false, since the car may still be on its way
// through the door. SucceedStage finishes it.
void AdventureGame::QuitFight() {
    OpenWindow(UIWindowNames::UIChapter, {0});
    StopEngineRunning();
    if (PlayerChariot* player = MainPlayer())
        if (Weapon* weapon = player->Weapon()) weapon->ActiveFOV(false);
    if (TouchControlComponent* touch = GameEntry::TouchControl()) touch->ActiveMoveJoystick(false);
}

void AdventureGame::ChangePlayer(bool) {
    PlayerChariot* current = MainPlayer();
    EntityProducer* producer = Producer();
    // A swap needs both a car on the field and a producer to take the place from; otherwise the
    // message is dropped.
    if (!current || !producer) return;
    EntityExtension::HideEntity(*current);
    const auto record = CarRecord();
    // The car id comes from the equip setting and the weapon from the shop, while shield and HP
    // come from the record. The new car stands at the spawn pose, not where the old one was.
    const int carId = Settings::Get(GameEntry::Setting(), ProgressKeys::PlayerEquipCarID);
    eng::Vector3 position;
    eng::Quaternion rotation;
    SpawnPose(*producer, position, rotation);
    EntityExtension::ShowPlayerChariot<PlayerChariot>(
        MakePlayerData(carId, WeaponOfCar(carId), record->CurShield(), record->CurHp(), position, rotation));
    SaveData(true);
}

void AdventureGame::RefreshPlayer(bool addHp) {
    // Without a car on the field the message has no effect here; MakePlayerData applies the
    // upgrades to the next car it builds.
    if (PlayerChariot* player = MainPlayer()) PlayerCarUpgrades::OnUpCostChanged(*player, addHp);
}

}  // namespace Korvane
