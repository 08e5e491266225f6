#pragma once
#include "game/runtime/TimerHandle.h"
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIButton;

/// View of "UIFailed", in two steps. "FailedStep1": "ButtonVideo" (continue by video) at once,
/// "ButtonContinue" (give up) after `ContinueDelaySeconds` of game time. Giving up there leads
/// to "FailedStep2": "ButtonVideo" again, and "ButtonContinue", which loses the stage. The
/// chapter strip moves beside each step.
class UIFailedView : public UIBaseView {
public:
    static constexpr const char* Step1Path = "FailedStep1";
    static constexpr const char* Step1VideoPath = "FailedStep1/ButtonVideo";
    static constexpr const char* Step1ContinuePath = "FailedStep1/ButtonContinue";
    static constexpr const char* Step2Path = "FailedStep2";
    static constexpr const char* Step2VideoPath = "FailedStep2/ButtonVideo";
    static constexpr const char* Step2ContinuePath = "FailedStep2/ButtonContinue";
    /// Sound-table row played when the window opens.
    static constexpr int OpenSoundId = 30006;
    /// [Units: seconds of game time] until the first step's give-up button shows.
    static constexpr float ContinueDelaySeconds = 2.f;

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void OnDisabled() override;

    UIButton* Step1Video() const { return m_step1Video; }
    UIButton* Step1Continue() const { return m_step1Continue; }
    UIButton* Step2Video() const { return m_step2Video; }
    UIButton* Step2Continue() const { return m_step2Continue; }

protected:
    void OnDestroyed() override;

private:
    void ToStep2();

    UIBaseComponent* m_step1 = nullptr;
    UIBaseComponent* m_step2 = nullptr;
    UIButton* m_step1Video = nullptr;
    UIButton* m_step1Continue = nullptr;
    UIButton* m_step2Video = nullptr;
    UIButton* m_step2Continue = nullptr;
    TimerHandle m_timer;
};

}  // namespace Korvane
