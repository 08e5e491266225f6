#pragma once
// The game modes: one object per mode, kept by the main procedure and reused from stage to
// stage.
//
// How this works: the main procedure calls `Initialize` when a stage scene has loaded, `Update`
// every frame while the stage has begun and is not over, and `Shutdown` when it leaves. The
// base holds the begin, pause and over flags and, between `Initialize` and `Shutdown`, listens
// to the framework's entity show and hide events; `NormalGame` adds what every playable mode
// shares (the player's car, the live enemies, the failure path, the stage-end save).

#include "framework/event/EventComponent.h"
#include "game/core/GameMode.h"
#include "game/core/IGame.h"

namespace Korvane {

class GameBase : public IGame {
public:
    GameBase() = default;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;
    /// Stops listening if the stage was never shut down.
    ~GameBase() override;

    virtual Korvane::GameMode GameMode() const = 0;

    void Initialize() override;
    void Shutdown() override;
    virtual void OnClickUIPreStartContinue() {}
    virtual void OnClickUILunchStart() {}
    virtual void OnClickUIChooseContinue() {}
    virtual void OnShowEntitySuccess(eng::Object* sender, const fw::EventArgs& e);
    virtual void OnShowEntityFailure(eng::Object* sender, const fw::EventArgs& e);
    virtual void OnHideEntityComplete(eng::Object* sender, const fw::EventArgs& e);
    void Update(float, float) override {}
    /// Begins the stage once; a second call does nothing.
    virtual void StartGame();
    /// Saves the settings store.
    virtual void OnGameBegin();
    /// Pausing remembers the engine's time scale and stops time; resuming restores it.
    virtual void PauseGame(bool pause);
    /// Resumes and ends the stage.
    virtual void QuitGame();

    bool GameBegin() const override { return m_GameBegin; }
    bool GameOver() const override { return m_GameOver; }
    bool GamePause() const { return m_GamePause; }

protected:
    void SetGameOver() { m_GameOver = true; }

private:
    void ResetFlags();
    void Unsubscribe();

    bool m_GameBegin = false;
    float m_TempGameTimeScale = 1.f;
    bool m_GamePause = false;
    bool m_GameOver = false;
    // The event pool the handlers are subscribed to, so they leave the same one.
    fw::EventComponent* m_SubscribedEvents = nullptr;
};

}  // namespace Korvane
