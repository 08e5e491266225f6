#include "game/modes/GameBase.h"

#include "engine/core/World.h"
#include "framework/event/HideEntityCompleteEventArgs.h"
#include "framework/event/ShowEntityFailureEventArgs.h"
#include "framework/event/ShowEntitySuccessEventArgs.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"

namespace Korvane {

GameBase::~GameBase() {
    Unsubscribe();
}

void GameBase::ResetFlags() {
    // Leaving a paused stage must not leave the engine's time stopped for the next one.
    PauseGame(false);
    m_GameBegin = false;
    m_GamePause = false;
    m_GameOver = false;
    m_TempGameTimeScale = 1.f;
}

void GameBase::Initialize() {
    ResetFlags();
    // A second Initialize without Shutdown must not deliver every event twice.
    Unsubscribe();
    fw::EventComponent* events = GameEntry::Event();
    if (!events) return;
    events->Subscribe(fw::ShowEntitySuccessEventArgs::EventId,
                      fw::EventHandler(this, &GameBase::OnShowEntitySuccess));
    events->Subscribe(fw::ShowEntityFailureEventArgs::EventId,
                      fw::EventHandler(this, &GameBase::OnShowEntityFailure));
    events->Subscribe(fw::HideEntityCompleteEventArgs::EventId,
                      fw::EventHandler(this, &GameBase::OnHideEntityComplete));
    m_SubscribedEvents = events;
}

void GameBase::Shutdown() {
    ResetFlags();
    Unsubscribe();
}

void GameBase::Unsubscribe() {
    fw::EventComponent* events = m_SubscribedEvents;
    m_SubscribedEvents = nullptr;
    // The pool may have gone with its world; only the live one is told. At shutdown the pool
    // drops every handler before the procedures leave: then there is nothing to remove.
    if (!events || events != GameEntry::Event()) return;
    auto leave = [events](int id, const fw::EventHandler& handler) {
        if (events->Count(id) > 0) events->Unsubscribe(id, handler);
    };
    leave(fw::ShowEntitySuccessEventArgs::EventId, fw::EventHandler(this, &GameBase::OnShowEntitySuccess));
    leave(fw::ShowEntityFailureEventArgs::EventId, fw::EventHandler(this, &GameBase::OnShowEntityFailure));
    leave(fw::HideEntityCompleteEventArgs::EventId, fw::EventHandler(this, &GameBase::OnHideEntityComplete));
}

void GameBase::OnShowEntitySuccess(eng::Object*, const fw::EventArgs&) {}
void GameBase::OnShowEntityFailure(eng::Object*, const fw::EventArgs&) {}
void GameBase::OnHideEntityComplete(eng::Object*, const fw::EventArgs&) {}

void GameBase::StartGame() {
    if (m_GameBegin) return;
    m_GameBegin = true;
    OnGameBegin();
}

void GameBase::OnGameBegin() {
    if (fw::SettingComponent* settings = GameEntry::Setting()) settings->Save();
}

void GameBase::PauseGame(bool pause) {
    if (pause != m_GamePause) {
        if (pause) {
            m_TempGameTimeScale = eng::Time::GetTimeScale();
            eng::Time::SetTimeScale(0.f);
        } else {
            eng::Time::SetTimeScale(m_TempGameTimeScale);
        }
    }
    m_GamePause = pause;
}

void GameBase::QuitGame() {
    PauseGame(false);
    m_GameOver = true;
}

}  // namespace Korvane
