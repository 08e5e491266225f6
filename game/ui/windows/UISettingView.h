#pragma once
#include <array>

#include "game/ui/framework/UIBaseView.h"
#include "game/ui/windows/UISettingCtrl.h"

namespace Korvane {

class UIButton;
class UISlider;
class UIText;

/// View of "UISetting": the music and sound sliders with their mute buttons, the four
/// language buttons (the chosen one marked and not pressable), the UI-scale slider with its
/// percentage, the fullscreen button, the picture of the controls, and "Back" (launch mode)
/// or "Resume" and "Give up" (pause mode). Slider moves are taken each frame; Escape leaves
/// the window as "Back" or "Resume" would. The panel keeps its size whatever the UI scale, so
/// its buttons stay on the screen.
class UISettingView : public UIBaseView {
public:
    static constexpr const char* BackPath = "BackGround/ButtonBack";
    static constexpr const char* ResumePath = "BackGround/ButtonResume";
    static constexpr const char* GiveUpPath = "BackGround/ButtonGiveUp";
    static constexpr const char* FullscreenPath = "BackGround/FullscreenToggle";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    /// Reads every choice back from the sound groups and the store.
    void Refresh();

    UISlider* VolumeSlider(UISettingCtrl::Channel channel) const { return m_rows[Index(channel)].slider; }
    UIButton* MuteButton(UISettingCtrl::Channel channel) const { return m_rows[Index(channel)].mute; }
    UIButton* LanguageButton(std::size_t i) const { return m_languages[i].button; }
    UISlider* ScaleSlider() const { return m_scale; }
    UIButton* FullscreenButton() const { return m_fullscreen; }
    UIButton* BackButton() const { return m_back; }
    UIButton* ResumeButton() const { return m_resume; }
    UIButton* GiveUpButton() const { return m_giveUp; }
    UIText* ScaleText() const { return m_scaleText; }

protected:
    void OnDestroyed() override;

private:
    struct SoundRow {
        UISlider* slider = nullptr;
        UIButton* mute = nullptr;
        UIBaseComponent* muted = nullptr;
        float shown = -1.f;
    };
    struct LanguageButton_ {
        UIButton* button = nullptr;
        UIBaseComponent* chosen = nullptr;
    };
    static std::size_t Index(UISettingCtrl::Channel channel) { return channel == UISettingCtrl::Channel::Music ? 0 : 1; }
    UISettingCtrl* Ctrl() const;
    bool PauseMode() const;
    void Tick();
    void Leave();
    void ShowScale(float scale);

    std::array<SoundRow, 2> m_rows{};
    std::array<LanguageButton_, 4> m_languages{};
    UISlider* m_scale = nullptr;
    UIText* m_scaleText = nullptr;
    UIBaseComponent* m_panel = nullptr;
    float m_scaleShown = -1.f;
    UIButton* m_fullscreen = nullptr;
    UIBaseComponent* m_fullscreenOn = nullptr;
    UIButton* m_back = nullptr;
    UIButton* m_resume = nullptr;
    UIButton* m_giveUp = nullptr;
    bool m_escapeArmed = false;  // not in the frame that opened it (the same Escape press)
};

}  // namespace Korvane
