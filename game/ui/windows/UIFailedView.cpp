/*
 * Runs the two-step failure window. OnCreate wires four buttons: both video buttons and the second
 * continue button call the controller, while the first continue button only switches the view to
 * step two. OnEnabled returns to step one and starts the timer that reveals its continue button.
 * The timer callback uses `this`, so the timer is stopped on disable and on destroy.
 */
#include "game/ui/windows/UIFailedView.h"

#include <string>

#include "game/core/GameEntry.h"
#include "game/presentation/SoundExtension.h"
#include "game/runtime/TimerManager.h"
#include "game/services/TraceEvent.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/UIFailedCtrl.h"
#include "game/ui/windows/WindowParts.h"
#include "game/ui/windows/WindowText.h"

namespace Korvane {

void UIFailedView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    // The click handlers capture this pointer. If the controller has another type it is null, and
    // the clicks are traced without any further action.
    auto* failed = dynamic_cast<UIFailedCtrl*>(ctrl);
    m_step1 = AddComponent<UIBaseComponent>(std::string(Step1Path));
    m_step2 = AddComponent<UIBaseComponent>(std::string(Step2Path));
    m_step1Video = AddComponent<UIButton>(std::string(Step1VideoPath));
    m_step1Continue = AddComponent<UIButton>(std::string(Step1ContinuePath));
    m_step2Video = AddComponent<UIButton>(std::string(Step2VideoPath));
    m_step2Continue = AddComponent<UIButton>(std::string(Step2ContinuePath));
    m_step1Video->SetOnClick([failed] {
        TraceEvent::Trace("AC_keepplay");
        if (failed) failed->OnClickVideoButton();
    });
    // Captures the view, not the controller: this click does not end the stage, it only leads to
    // the second step.
    m_step1Continue->SetOnClick([this] {
        ToStep2();
        TraceEvent::Trace("AC_playergodie");
    });
    m_step2Video->SetOnClick([failed] {
        TraceEvent::Trace("AC_continuegame");
        if (failed) failed->OnClickVideoButton();
    });
    m_step2Continue->SetOnClick([failed] {
        TraceEvent::Trace("AC_playergameover");
        if (failed) failed->OnClickContinueButton();
    });
    const struct {
        const char* path;
        const char* key;
    } labels[] = {
        {"FailedStep1/Panel/Header/Text", "Failed.Header"},     {"FailedStep1/Panel/Title", "Failed.Title"},
        {"FailedStep1/Panel/Hint", "Failed.Hint"},              {"FailedStep1/ButtonVideo/Text", "Failed.Video"},
        {"FailedStep1/ButtonContinue/Text", "Failed.Continue"}, {"FailedStep2/Panel/Header/Text", "Failed.Step2Header"},
        {"FailedStep2/Panel/Title", "Failed.Step2Title"},       {"FailedStep2/Panel/Hint", "Failed.Step2Hint"},
        {"FailedStep2/ButtonVideo/Text", "Failed.Step2Video"},  {"FailedStep2/ButtonContinue/Text", "Failed.GiveUp"},
    };
    for (const auto& label : labels) WindowText::Localize(AddComponent<UIText>(std::string(label.path)), label.key);
}

void UIFailedView::OnEnabled() {
    UIBaseView::OnEnabled();
    SoundExtension::PlaySound(GameEntry::Sound(), OpenSoundId);
    // Set on each opening, because ToStep2 may have left the second step showing the last time.
    SetShown(m_step1, true);
    SetShown(m_step2, false);
    SetShown(m_step1Continue, false);
    // Ends a wait left from an earlier opening before its handle is replaced, so that only the new
    // delay of 2 seconds can reveal the button.
    m_timer.Stop();
    m_timer = TimerManager::Instance().GetTimer(ContinueDelaySeconds, [this](eng::Object*) {
        SetShown(m_step1Continue, true);
    });
    m_timer.Start();
}

void UIFailedView::OnDisabled() {
    m_timer.Stop();
    UIBaseView::OnDisabled();
}

void UIFailedView::ToStep2() {
    SetShown(m_step1, false);
    SetShown(m_step2, true);
    // The chapter window is closed and opened again so that it receives the argument 2 for the
    // second step. The argument is built explicitly as an int32_t, which fixes the type it is
    // passed with.
    if (UIManager* manager = UIManager::Current()) {
        manager->CloseWindow(UIWindowNames::UIChapter);
        manager->OpenWindow(UIWindowNames::UIChapter, {int32_t{2}});
    }
}

void UIFailedView::OnDestroyed() {
    m_timer.Stop();
    // Drops the handle after stopping it, and with it the view's hold on the timer.
    m_timer = {};
    m_step1 = m_step2 = nullptr;
    m_step1Video = m_step1Continue = m_step2Video = m_step2Continue = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
