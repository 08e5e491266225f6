/*
 * Keeps the state the playable modes share while a stage runs: the player's car, the live enemies,
 * those waiting for their AI, and the stage record. Initialize clears it and shows the car; after
 * that the framework's show and hide events fill and empty the lists, and Update watches for the
 * pause key and the car's death. QuitGame saves the progress, logs the record and ends the stage,
 * or leaves the ending to the boss-end window's click if one is due. The UnitServices hooks let
 * units call back into the game that claimed them last.
 */
#include "game/modes/NormalGame.h"

#include <algorithm>
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "framework/log/Log.h"
#include "framework/scene/SceneComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/level/LockDoor.h"
#include "game/modes/NormalGameHooks.h"
#include "game/presentation/HPBarComponent.h"
#include "game/presentation/SoundExtension.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/progress/BuyCarComponent.h"
#include "game/progress/GameProgress.h"
#include "game/progress/SettingKey.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/progress/ProgressKeys.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/DataMessageNames.h"
#include "game/runtime/TimerManager.h"
#include "game/services/TraceEvent.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UISettingConfig.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/units/UnitServices.h"
#include "game/units/EnemyChariot.h"
#include "game/units/Vultures.h"
#include "game/units/PlayerCarUpgrades.h"
#include "game/units/PlayerChariot.h"
#include "game/units/WeaponData.h"

namespace Korvane {

namespace {

constexpr int kPlayerCarType = 10000;
constexpr float kEngineRunningFadeSeconds = 0.2f;

// Which game of the world filled the car's hooks last.
struct UnitServicesOwner {
    const NormalGame* game = nullptr;
};

// The car shop's default weapon of a car; 0 without a shop or for a car it does not list.
int ShopWeaponOf(int carId) {
    const BuyCarComponent* shop = GameEntry::CarComponent();
    if (!shop) return 0;
    for (const BuyCarComponent::CarItem& car : shop->allCar)
        if (car.carID == carId) return car.carWeaponID;
    return 0;
}

GameProgress::Context ProgressContext(const PlayerChariot* player) {
    GameProgress::Context context;
    // Without a car or its data liveCar keeps its default and is not filled with zeroes. A car
    // that has no weapon data reports weapon 0.
    if (const PlayerChariotData* data = player ? player->GetPlayerData() : nullptr) {
        GameProgress::CarState car;
        car.shield = data->CurShield();
        car.hp = data->HP();
        car.carId = data->TypeId();
        car.weaponId = data->GetWeaponData() ? data->GetWeaponData()->TypeId() : 0;
        context.liveCar = car;
    }
    context.weaponOfCar = ShopWeaponOf;
    if (const NormalGameHooks* hooks = NormalGameHooks::Find()) {
        context.resetRewardCounts = hooks->resetRewardCounts;
        context.saveRewardCounts = hooks->saveRewardCounts;
    }
    return context;
}

}  // namespace

NormalGame::~NormalGame() {
    // A pending engine-start timer or the car's hooks would otherwise call into a game that is
    // gone.
    StopTimer();
    ReleaseUnitServices();
}

PlayerChariot* NormalGame::MainPlayer() const { return mainPlayer.Get(); }

void NormalGame::Initialize() {
    // The base goes first: it resets the flags and subscribes to the entity events. The fields are
    // then cleared before ShowPlayer, because the show events it leads to write into them through
    // OnShowEntitySuccess. The hooks are claimed before the car too, so that they are in place
    // when it appears.
    GameBase::Initialize();
    mainPlayer.Reset();
    inactiveAIEntities.clear();
    aiEntities.clear();
    m_NeutralCount = 0;
    m_Quitted = false;
    playerStartControl = false;
    ClaimUnitServices();
    ShowPlayer();
    StopTimer();
    m_OpenedFailView = false;
    engineStartIsPlay = false;
    engineRunningIsPlay = false;
    needOpenBossEndUI = false;
    BeginStageRecord();
}

void NormalGame::BeginStageRecord() {
    const fw::SettingComponent* settings = GameEntry::Setting();
    m_StageRecord = {};
    m_StageRecord.map = Settings::Get(settings, ProgressKeys::GameMapIndex);
    m_StageRecord.chapter = Settings::Get(settings, ProgressKeys::GameChapterIndex);
    m_StageRecord.stage = Settings::Get(settings, ProgressKeys::GameStageIndex);
    switch (GameMode()) {
        case Korvane::GameMode::Adventure: m_StageRecord.mode = "Adventure"; break;
        case Korvane::GameMode::Rest: m_StageRecord.mode = "Rest"; break;
        case Korvane::GameMode::Survival: m_StageRecord.mode = "Survival"; break;
        default: m_StageRecord.mode = "Null"; break;
    }
    if (const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent())
        m_StageRecord.moneyBefore = static_cast<long long>(money->PlayerMoney());
    const eng::World* world = eng::World::Current();
    // LogStageResult subtracts this start: a stage begun at 12.0 s and ended at 75.5 s on the
    // world clock is logged with 63.5.
    m_StageStartTime = world ? world->Clock().time : 0.0;
    m_NeutralIds.clear();
}

void NormalGame::LogStageResult(std::string_view gameResult) {
    eng::World* world = eng::World::Current();
    if (!world) return;
    m_StageRecord.result = std::string(gameResult);
    m_StageRecord.simSeconds = world->Clock().time - m_StageStartTime;
    if (const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent())
        m_StageRecord.moneyAfter = static_cast<long long>(money->PlayerMoney());
    StageLog::Of(*world).Add(m_StageRecord);
}

void NormalGame::Shutdown() {
    // The base unsubscribes first, so hides caused by the last line no longer reach this mode's
    // lists.
    GameBase::Shutdown();
    StopTimer();
    ReleaseUnitServices();
    if (fw::EntityComponent* entities = GameEntry::Entity()) entities->HideAllLoadingEntities();
}

void NormalGame::ClaimUnitServices() {
    if (!eng::World::Current()) return;
    UnitServices& hooks = UnitServices::Current();
    // Three of these hooks capture this object, so they must not outlive it; Shutdown and the
    // destructor both release them. Noting this game as the owner tells that release whether the
    // hooks are still its own.
    hooks.playerStartControl = [this] { playerStartControl = true; };
    hooks.stopEngineRunning = [this] { StopEngineRunning(); };
    hooks.notifyToOthers = [this](TargetableObject& person, Entity* attacker) {
        if (!GameOver()) NotifyToOthers(person, attacker);
    };
    hooks.openDoor = [](eng::Collider& door) { return LockDoor::OpenOn(door); };
    eng::World::Current()->Context<UnitServicesOwner>().game = this;
    m_HooksSet = true;
}

void NormalGame::ReleaseUnitServices() {
    // Makes the second call, from the destructor after a Shutdown, do nothing. For the owner check
    // below, say game A claims the hooks and then game B does: A's release finds B as owner and
    // leaves them alone.
    if (!m_HooksSet) return;
    m_HooksSet = false;
    // Another game of this world may have taken the hooks over since; only the game that set
    // them last clears them.
    eng::World* world = eng::World::Current();
    UnitServicesOwner* owner = world ? world->FindContext<UnitServicesOwner>() : nullptr;
    if (!owner || owner->game != this) return;
    owner->game = nullptr;
    UnitServices& hooks = UnitServices::Current();
    hooks.playerStartControl = nullptr;
    hooks.stopEngineRunning = nullptr;
    hooks.notifyToOthers = nullptr;
    hooks.openDoor = nullptr;
}

void NormalGame::ShowPlayer() {
    auto data = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), kPlayerCarType);
    data->SetName("Player Chariot");
    data->SetPosition({0.f, 1.f, 0.f});
    data->SetRotation(eng::Quaternion::Identity());
    EntityExtension::ShowPlayerChariot<PlayerChariot>(std::move(data));
}

std::shared_ptr<PlayerChariotData> NormalGame::MakePlayerData(int carId, int weaponId, int shield, int hp,
                                                              eng::Vector3 position, eng::Quaternion rotation) {
    auto data = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), carId);
    data->SetName("Player Chariot");
    data->SetPosition(position);
    data->SetRotation(rotation);
    // Before the HP: the HP factor is part of the maximum.
    PlayerCarUpgrades::Apply(*data);
    data->SetCurShield(shield);
    // An HP of 0 stands for nothing carried over: with a maximum of 120, hp 0 gives 120 and hp 45
    // is passed on as 45.
    data->SetHP(hp == 0 ? data->MaxHP() : hp);
    data->SetWeaponData(
        std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), weaponId, data->Id(), data->Camp()));
    return data;
}

int NormalGame::WeaponOfCar(int carId) { return ShopWeaponOf(carId); }

void NormalGame::OnPlayerActivate() {
    if (fw::SceneComponent* scene = GameEntry::Scene()) scene->RefreshMainCamera();
}

void NormalGame::OnShowEntitySuccess(eng::Object* sender, const fw::EventArgs& e) {
    GameBase::OnShowEntitySuccess(sender, e);
    const auto* args = dynamic_cast<const fw::ShowEntitySuccessEventArgs*>(&e);
    fw::EntityLogic* logic = args ? args->logic.Get() : nullptr;
    if (!logic) return;
    if (auto* player = dynamic_cast<PlayerChariot*>(logic)) {
        // The newest car shown wins, so one swapped in during a stage replaces the old reference.
        // Returning here keeps the player's car out of the enemy list.
        mainPlayer = player;
        OnPlayerActivate();
        return;
    }
    // Cars and vultures are known by class, soldiers through the hook; without it a soldier joins
    // no list and gets no AI from here.
    const NormalGameHooks* hooks = NormalGameHooks::Find();
    auto* targetable = dynamic_cast<TargetableObject*>(logic);
    const bool enemy = dynamic_cast<EnemyChariot*>(logic) || dynamic_cast<Vultures*>(logic) ||
                       (targetable && hooks && hooks->isEnemyPerson && hooks->isEnemyPerson(*logic));
    if (enemy && targetable) {
        // The list grows before the broadcast, which carries no number: a listener that asks for
        // the count must find the new one.
        aiEntities.push_back({args->entityId, targetable});
        BroadcastEnemyCount();
        if (GameBegin())
            ActivateAIEntity(*targetable);
        else
            inactiveAIEntities.emplace_back(targetable);
        return;
    }
    if (hooks && hooks->isNeutralPerson && hooks->isNeutralPerson(*logic)) {
        ++m_NeutralCount;
        m_NeutralIds.push_back(args->entityId);
        BroadcastEnemyCount();
    }
}

void NormalGame::OnHideEntityComplete(eng::Object* sender, const fw::EventArgs& e) {
    GameBase::OnHideEntityComplete(sender, e);
    const auto* args = dynamic_cast<const fw::HideEntityCompleteEventArgs*>(&e);
    if (!args) return;
    auto it = std::find_if(aiEntities.begin(), aiEntities.end(),
                           [id = args->entityId](const LiveEnemy& enemy) { return enemy.entityId == id; });
    if (it == aiEntities.end()) {
        // A neutral person leaves the stage when it has run its escape route.
        if (auto n = std::find(m_NeutralIds.begin(), m_NeutralIds.end(), args->entityId); n != m_NeutralIds.end()) {
            m_NeutralIds.erase(n);
            ++m_StageRecord.hostages;
        }
        return;
    }
    // A missing logic counts as a kill, like a dead one; an enemy hidden while alive leaves the
    // list without counting.
    if (const TargetableObject* enemy = it->logic.Get(); !enemy || enemy->IsDead()) ++m_StageRecord.kills;
    aiEntities.erase(it);
    BroadcastEnemyCount();
}

void NormalGame::BroadcastEnemyCount() const {
    if (DataCenter* center = DataCenter::Current())
        center->Broadcast(DataMessageNames::ON_ENEMYCOUNT_CHANGED);
}

void NormalGame::OnGameBegin() {
    // GameBegin is already true here, so an enemy shown during the activation goes straight to
    // ActivateAIEntity and is not left in the waiting list.
    GameBase::OnGameBegin();
    ActivateAIEntities();
}

void NormalGame::ActivateAIEntity(TargetableObject& targetable) {
    if (auto* car = dynamic_cast<EnemyChariot*>(&targetable))
        car->ActivateAI();
    else if (auto* vulture = dynamic_cast<Vultures*>(&targetable))
        vulture->ActivateAI();
    // The hook is called after the casts for cars and vultures as well, so its implementation has
    // to sort out the types it handles.
    const NormalGameHooks* hooks = NormalGameHooks::Find();
    if (hooks && hooks->activateAI) hooks->activateAI(targetable);
}

void NormalGame::ActivateAIEntities() {
    // Taken first: switching an AI on may show or hide entities and so touch the list.
    std::vector<eng::Ref<TargetableObject>> waiting;
    waiting.swap(inactiveAIEntities);
    for (const auto& ref : waiting)
        if (TargetableObject* targetable = ref.Get()) ActivateAIEntity(*targetable);
}

void NormalGame::Update(float elapseSeconds, float realElapseSeconds) {
    GameBase::Update(elapseSeconds, realElapseSeconds);
    // The main procedure calls this only while the stage runs; any other caller gets the same.
    if (!GameBegin() || GameOver()) return;
    // The frame check below keeps one key press from resuming the fight and pausing it again:
    // after a resume in frame 300, Escape is ignored in 300 and heard from 301 on.
    const PlayerChariot* player = mainPlayer.Get();
    // Escape (or a pad's start) pauses a fight under the settings window, which resumes it.
    if (!GamePause() && !m_OpenedFailView && !needOpenBossEndUI && player && !player->IsDead() &&
        m_resumedFrame != eng::Time::FrameCount() && eng::Input::GetKeyDown(eng::Key::Escape)) {
        PauseGame(true);
        OpenWindow(UIWindowNames::UISetting, {UISettingConfig::PauseMode});
        return;
    }
    if (!player || !player->IsDead() || m_OpenedFailView) return;
    // Past this point the car is dead and the fail view has not been shown. Update keeps running,
    // as GameOver stays false until the stage is quit, so without this flag the windows would open
    // again every frame.
    m_OpenedFailView = true;
    OpenWindow(UIWindowNames::UIChapter, {1});
    OpenWindow(UIWindowNames::UIFailed, {});
    Trace("AC_playerdead");
}

void NormalGame::PauseGame(bool pause) {
    // Compared before the base call, which overwrites the flag. ResetFlags calls this with false
    // at every Initialize and Shutdown, and an unchanged state must not touch the HP bars or renew
    // m_resumedFrame.
    const bool change = pause != GamePause();
    GameBase::PauseGame(pause);
    if (!change) return;
    if (!pause) m_resumedFrame = eng::Time::FrameCount();
    if (HPBarComponent* bars = GameEntry::HPBar()) pause ? bars->HideCanvas() : bars->ShowCanvas();
}

void NormalGame::SaveData(bool reset) {
    GameProgress::SaveData(reset, ProgressContext(mainPlayer.Get()));
}

void NormalGame::SaveGameProgress(std::string_view gameResult) {
    const GameProgress::Outcome outcome =
        GameProgress::SaveGameProgress(gameResult, ProgressContext(mainPlayer.Get()));
    // The request is kept, not acted on: QuitGame opens the boss-end window later, and the next
    // Initialize clears the flag.
    if (outcome.openBossEnd) needOpenBossEndUI = true;
    // On disk at once: a run that stops before the next scene (quit, crash) keeps the result.
    if (fw::SettingComponent* settings = GameEntry::Setting()) settings->Save();
}

void NormalGame::QuitGame(std::string_view gameResult) {
    // A second quit of one stage (a double tap, a late success after a failure) would apply
    // the stage-end rules again and skip a stage or undo a loss.
    if (m_Quitted || GameOver()) {
        fw::Log::Warning("The stage has already ended; quit with '{}' is ignored.", gameResult);
        return;
    }
    // GameOver alone would not do as a guard: when the boss-end window is due it stays false until
    // OnClickBossEndUI, and a second quit in that time must be refused. Set before saving, so a
    // quit made from within the save is refused too.
    m_Quitted = true;
    SaveGameProgress(gameResult);
    LogStageResult(gameResult);
    StopTimer();
    engineRunningSoundID = 0;
    playerStartControl = false;
    engineStartIsPlay = false;
    engineRunningIsPlay = false;
    // The fight's HUD goes with every ending: a lost stage left the enemy count over the menu.
    CloseWindow(UIWindowNames::UIChapter);
    CloseWindow(UIWindowNames::UIEnemyCount);
    if (TouchControlComponent* touch = GameEntry::TouchControl()) touch->ActiveMoveJoystick(false);
    if (needOpenBossEndUI) {
        // The stage stays open for now: GameOver becomes true in OnClickBossEndUI, so code waiting
        // for it does not move on before the window has been answered.
        OpenWindow(UIWindowNames::UIBossEnd, {});
        return;
    }
    GameBase::QuitGame();
}

void NormalGame::OnClickBossEndUI() {
    // Goes to the base directly: the save, the log and the clean-up were done when QuitGame opened
    // the window, and its guard would refuse a second call.
    GameBase::QuitGame();
}

void NormalGame::NotifyToOthers(TargetableObject& person, Entity* attacker) {
    const NormalGameHooks* hooks = NormalGameHooks::Find();
    if (!hooks || !hooks->isEnemyPerson || !hooks->listenToOthers) return;
    // The radius belongs to the person raising the alarm, not to the listeners. With no radius
    // hook it is 0, and as a distance is never below 0, nobody is called.
    const float radius = hooks->noticeRadius ? hooks->noticeRadius(person) : 0.f;
    const eng::Vector3 from = person.GetTransform().GetPosition();
    // A copy: a listener may show or hide entities and so change the list.
    std::vector<eng::Ref<TargetableObject>> fellows;
    fellows.reserve(aiEntities.size());
    for (const LiveEnemy& enemy : aiEntities) fellows.push_back(enemy.logic);
    for (const auto& ref : fellows) {
        TargetableObject* other = ref.Get();
        if (!other || other == &person || !hooks->isEnemyPerson(*other)) continue;
        const float distance = eng::Vector3::Distance(from, other->GetTransform().GetPosition());
        fw::Log::Debug("Notify npc call: Distance is: {}, and detection distance is: {}", distance, radius);
        // The limit itself is outside: with a radius of 5, a living fellow at 4.9 is called and
        // one at 5.0 is not.
        if (!other->IsDead() && distance < radius) hooks->listenToOthers(*other, person, attacker);
    }
}

void NormalGame::PlayEngineStartSound() {
    engineStartIsPlay = true;
    SoundExtension::PlaySound(GameEntry::Sound(), Constant::GameDef::EngineStartSoundID);
    // A timer left from an earlier start would lower engineStartIsPlay too early for this one, so
    // it is stopped first.
    StopTimer();
    if (!TimerManager::HasInstance()) {
        // Without the timer service nothing would ever clear the flag.
        engineStartIsPlay = false;
        return;
    }
    timer = TimerManager::Instance().GetTimer(
        EngineStartSeconds,
        [this](eng::Object*) {
            engineStartIsPlay = false;
            timer = {};
        },
        nullptr, true);
    timer.Start();
}

void NormalGame::StopEngineRunning() {
    if (!playerStartControl) return;
    // The flag drops even when no sound id is known; the id check below guards just the fade-out.
    // Before the player has control the whole call is ignored.
    engineRunningIsPlay = false;
    if (engineRunningSoundID == 0) return;
    if (fw::SoundComponent* sound = GameEntry::Sound())
        sound->StopSound(engineRunningSoundID, kEngineRunningFadeSeconds);
}

void NormalGame::StopTimer() {
    if (timer) timer.Stop();
    timer = {};
}

void NormalGame::OpenWindow(std::string_view name, const UIArgs& args) {
    if (UIManager* ui = UIManager::Current())
        ui->OpenWindow(name, args);
    else
        fw::Log::Warning("No window manager: window '{}' is not opened.", name);
}

void NormalGame::CloseWindow(std::string_view name) {
    // Unlike in OpenWindow, a missing manager is passed over without a warning.
    if (UIManager* ui = UIManager::Current()) ui->CloseWindow(name);
}

void NormalGame::Trace(std::string_view eventName) {
    TraceEvent::Trace(eventName);
}

}  // namespace Korvane
