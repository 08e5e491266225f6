#pragma once
// What every playable mode shares.
//
// How this works: `Initialize` shows the player's car; the show-entity-success event then
// makes it `mainPlayer` and counts enemy cars, enemy soldiers and neutral persons as they
// appear (each change broadcasts "OnEnemyCountChanged"). Enemies shown before the stage begins
// wait without AI until `StartGame`. While the stage runs, `Update` watches the player's car:
// on its death the chapter strip's failure placement and the failure window open once, and
// the stage goes on until a window calls `QuitGame` with its result. `QuitGame` applies the
// stage-end rules to the saved progress exactly once per stage, then ends the stage — or,
// after the chapter's last stage, first opens the boss-end window, whose button ends it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/StageLog.h"
#include "game/modes/GameBase.h"
#include "game/runtime/TimerHandle.h"
#include "game/ui/framework/UIArgs.h"

namespace Korvane {

class Entity;
class PlayerChariot;
class PlayerChariotData;
class TargetableObject;

class NormalGame : public GameBase {
public:
    /// Seconds the engine start sound plays.
    static constexpr float EngineStartSeconds = 2.88f;

    ~NormalGame() override;

    /// The player's car once shown, else null.
    PlayerChariot* MainPlayer() const;
    int EnemyCount() const { return static_cast<int>(aiEntities.size()); }
    int NeutralCount() const { return m_NeutralCount; }
    void SetNeutralCount(int count) { m_NeutralCount = count; }
    bool OpenedFailView() const { return m_OpenedFailView; }
    bool EngineStartIsPlay() const { return engineStartIsPlay; }

    void Initialize() override;
    void Shutdown() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void OnGameBegin() override;
    void OnShowEntitySuccess(eng::Object* sender, const fw::EventArgs& e) override;
    void OnHideEntityComplete(eng::Object* sender, const fw::EventArgs& e) override;

    /// Shows the player's car: type 10000 at (0, 1, 0). The concrete modes replace it.
    virtual void ShowPlayer();
    /// The player's car has been shown: the main camera is refreshed.
    virtual void OnPlayerActivate();

    void ActivateAIEntity(TargetableObject& targetable);
    void ActivateAIEntities();

    /// Writes the car state carried into the next stage; `reset` starts afresh with the
    /// equipped car.
    void SaveData(bool reset);
    void SaveGameProgress(std::string_view gameResult);
    /// Ends the stage with "GameSuccess", "GameFail" or "GameReturn"; a second quit in the
    /// same stage is ignored.
    void QuitGame(std::string_view gameResult);
    using GameBase::QuitGame;
    /// As the base, and the HP bars (drawn over every window) leave the screen while paused.
    void PauseGame(bool pause) override;
    void OnClickBossEndUI();

    /// An enemy soldier that was attacked alerts the live fellows within its notice radius.
    void NotifyToOthers(TargetableObject& person, Entity* attacker);

    void PlayEngineStartSound();
    /// The engine-running sound is never started; the hook stays for the windows that call it.
    void PlayEngineRunning() {}
    void StopEngineRunning();

    /// The player has taken control (the stick was touched).
    bool playerStartControl = false;

protected:
    /// A player car record with a fresh id: the property upgrades applied, the shield, the HP (0:
    /// full) and a fresh weapon record of `weaponId` owned by the car.
    static std::shared_ptr<PlayerChariotData> MakePlayerData(int carId, int weaponId, int shield, int hp,
                                                             eng::Vector3 position, eng::Quaternion rotation);
    /// The car shop's default weapon of a car (0 without a shop, or for a car it does not list).
    static int WeaponOfCar(int carId);

    // The window manager and the analytics, one seam so a stage can run without them.
    virtual void OpenWindow(std::string_view name, const UIArgs& args);
    virtual void CloseWindow(std::string_view name);
    virtual void Trace(std::string_view eventName);

private:
    struct LiveEnemy {
        int entityId = 0;
        eng::Ref<TargetableObject> logic;
    };

    void StopTimer();
    void BroadcastEnemyCount() const;
    /// Starts this stage's entry of the run's stage log: where it is, the money at the start.
    void BeginStageRecord();
    /// Adds this stage's entry, ended with `gameResult`, to the run's stage log.
    void LogStageResult(std::string_view gameResult);
    void ClaimUnitServices();
    void ReleaseUnitServices();

    eng::Ref<PlayerChariot> mainPlayer;
    std::vector<LiveEnemy> aiEntities;
    std::vector<eng::Ref<TargetableObject>> inactiveAIEntities;
    int m_NeutralCount = 0;
    bool m_OpenedFailView = false;
    int m_resumedFrame = -1;  // the Escape that resumed must not pause again in its own frame
    bool needOpenBossEndUI = false;
    // Set by the first quit of a stage, so the stage-end rules are applied once.
    bool m_Quitted = false;
    int engineRunningSoundID = 0;
    TimerHandle timer;
    bool engineStartIsPlay = false;
    bool engineRunningIsPlay = false;
    bool m_HooksSet = false;
    StageResult m_StageRecord;
    double m_StageStartTime = 0;
    std::vector<int> m_NeutralIds;  // neutral persons shown this stage, for the rescue count
};

}  // namespace Korvane
