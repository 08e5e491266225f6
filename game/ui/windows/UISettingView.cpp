/*
 * Connects the settings window's widgets to the controller and keeps them in step with the stored
 * choices. OnCreate finds the parts by path and hooks up the buttons; OnEnabled picks the launch
 * or pause buttons and calls Refresh, which copies the current choices into the widgets. Buttons
 * act through click callbacks, while sliders are polled: Tick compares each slider with the value
 * last shown and sends only differences to the controller. Those remembered values are shared by
 * Refresh and Tick, so whatever sets a slider from code must update them too.
 */
#include "game/ui/windows/UISettingView.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/core/GameEntry.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UISlider.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/DisplaySettings.h"
#include "game/ui/windows/LanguageSwitch.h"
#include "game/ui/windows/UIFrameTicker.h"
#include "game/ui/windows/UISettingModel.h"
#include "game/ui/windows/WindowParts.h"
#include "game/ui/windows/WindowText.h"

namespace Korvane {

namespace {

using Channel = UISettingCtrl::Channel;

// Each row pairs a text node's path in the window template with its dictionary key; OnCreate
// localizes them all, so a new fixed label needs only a row here.
constexpr struct {
    const char* path;
    const char* key;
} kLabels[] = {
    {"BackGround/Title", "Setting.Title"},
    {"BackGround/MusicLabel", "Setting.Music"},
    {"BackGround/SoundLabel", "Setting.Sound"},
    {"BackGround/LanguageLabel", "Setting.Language"},
    {"BackGround/ScaleLabel", "Setting.UIScale"},
    {"BackGround/FullscreenLabel", "Setting.Fullscreen"},
    {"BackGround/ControlsLabel", "Setting.Controls"},
    {"BackGround/ControlsKeys", "Setting.ControlsKeys"},
    {"BackGround/ControlsPad", "Setting.ControlsPad"},
    {"BackGround/ControlsTouch", "Setting.ControlsTouch"},
    {"BackGround/ButtonBack/Text", "Setting.Back"},
    {"BackGround/ButtonResume/Text", "Setting.Resume"},
    {"BackGround/ButtonGiveUp/Text", "Setting.GiveUp"},
};

// Button names follow the language names ("LangEnglish").
std::string LanguagePath(fw::Language language) { return "BackGround/Lang" + std::string(fw::LanguageName(language)); }

// Maps a slider position from 0 to 1 onto the allowed UI scales: 0 gives MinScale, 1 gives
// MaxScale and 0.5 the midpoint. NormalizedOf is the inverse, and the two must change together or
// the slider would jump on Refresh.
float ScaleOf(float normalized) {
    return DisplaySettings::MinScale + normalized * (DisplaySettings::MaxScale - DisplaySettings::MinScale);
}

float NormalizedOf(float scale) {
    return (scale - DisplaySettings::MinScale) / (DisplaySettings::MaxScale - DisplaySettings::MinScale);
}

}  // namespace

UISettingCtrl* UISettingView::Ctrl() const { return dynamic_cast<UISettingCtrl*>(ctrl); }

// A missing model, or one of another type, counts as launch mode, so "Back" is the button shown.
bool UISettingView::PauseMode() const {
    const auto* state = dynamic_cast<const UISettingModel*>(model);
    return state && state->pauseMode;
}

void UISettingView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    UISettingCtrl* settings = Ctrl();
    // The order must match Index: music first, sound second.
    const char* prefixes[] = {"BackGround/Music", "BackGround/Sound"};
    for (Channel channel : {Channel::Music, Channel::Sound}) {
        SoundRow& row = m_rows[Index(channel)];
        const std::string prefix = prefixes[Index(channel)];
        row.slider = AddComponent<UISlider>(prefix + "Slider");
        row.mute = AddComponent<UIButton>(prefix + "Mute");
        row.muted = AddComponent<UIBaseComponent>(prefix + "Mute/Muted");
        // The callback reads the mute state at click time and flips it, then Refresh redraws the
        // marker from the sound groups. It holds the raw controller pointer, so the controller
        // must live as long as the button can be clicked.
        if (row.mute && settings)
            row.mute->SetOnClick([this, settings, channel] {
                settings->SetMuted(channel, !UISettingCtrl::Muted(channel));
                Refresh();
            });
    }
    // This loop runs over LanguageSwitch::Languages and Refresh runs over m_languages, both using
    // one index for the two arrays. They must therefore have the same length; adding a language
    // means resizing m_languages as well.
    for (std::size_t i = 0; i < LanguageSwitch::Languages.size(); ++i) {
        const fw::Language language = LanguageSwitch::Languages[i];
        m_languages[i].button = AddComponent<UIButton>(LanguagePath(language));
        m_languages[i].chosen = AddComponent<UIBaseComponent>(LanguagePath(language) + "/Chosen");
        if (m_languages[i].button && settings)
            m_languages[i].button->SetOnClick([this, settings, language] {
                settings->SetLanguage(language);
                Refresh();
            });
    }
    m_panel = AddComponent<UIBaseComponent>(std::string("BackGround"));
    m_scale = AddComponent<UISlider>(std::string("BackGround/ScaleSlider"));
    m_scaleText = AddComponent<UIText>(std::string("BackGround/ScaleValue"));
    m_fullscreen = AddComponent<UIButton>(std::string(FullscreenPath));
    m_fullscreenOn = AddComponent<UIBaseComponent>(std::string(FullscreenPath) + "/On");
    m_back = AddComponent<UIButton>(std::string(BackPath));
    m_resume = AddComponent<UIButton>(std::string(ResumePath));
    m_giveUp = AddComponent<UIButton>(std::string(GiveUpPath));
    if (settings) {
        if (m_fullscreen)
            m_fullscreen->SetOnClick([this, settings] {
                settings->SetFullscreen(!DisplaySettings::IsFullscreen());
                Refresh();
            });
        if (m_back) m_back->SetOnClick([settings] { settings->OnClickBack(); });
        if (m_resume) m_resume->SetOnClick([settings] { settings->OnClickResume(); });
        if (m_giveUp) m_giveUp->SetOnClick([settings] { settings->OnClickGiveUp(); });
    }
    for (const auto& label : kLabels) WindowText::Localize(AddComponent<UIText>(std::string(label.path)), label.key);
    AddComponent<UIFrameTicker>(std::string())->tick = [this] { Tick(); };
}

void UISettingView::OnEnabled() {
    UIBaseView::OnEnabled();
    m_escapeArmed = false;
    const bool pause = PauseMode();
    SetShown(m_back, !pause);
    SetShown(m_resume, pause);
    SetShown(m_giveUp, pause);
    Refresh();
}

// Also records the slider values it sets in row.shown and m_scaleShown. Without that, the next
// Tick would take the change for a drag and send it back to the controller.
void UISettingView::Refresh() {
    for (Channel channel : {Channel::Music, Channel::Sound}) {
        SoundRow& row = m_rows[Index(channel)];
        row.shown = UISettingCtrl::Volume(channel);
        if (row.slider) row.slider->SetValue(row.shown);
        SetShown(row.muted, UISettingCtrl::Muted(channel));
    }
    const fw::LocalizationComponent* localization = GameEntry::Localization();
    // With no localization component, English is marked as the chosen language.
    const fw::Language current = localization ? localization->GetLanguage() : fw::Language::English;
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        const bool chosen = LanguageSwitch::Languages[i] == current;
        if (m_languages[i].button) m_languages[i].button->SetInteractable(!chosen);
        SetShown(m_languages[i].chosen, chosen);
    }
    const float scale = DisplaySettings::GetUIScale();
    m_scaleShown = NormalizedOf(scale);
    if (m_scale) m_scale->SetValue(m_scaleShown);
    ShowScale(scale);
    SetShown(m_fullscreenOn, DisplaySettings::IsFullscreen());
}

void UISettingView::Tick() {
    UISettingCtrl* settings = Ctrl();
    if (!settings) return;
    // Slider drags arrive as value changes: each one is applied (and saved) as it happens.
    for (Channel channel : {Channel::Music, Channel::Sound}) {
        SoundRow& row = m_rows[Index(channel)];
        // A missing slider yields -1, which the test below rejects, as real positions are not
        // negative.
        const float value = row.slider ? row.slider->GetValue() : -1.f;
        // The tolerance keeps rounding noise from counting as a move: from 0.5 to 0.50005 is
        // ignored, from 0.5 to 0.51 is applied. The new value is remembered first, so a slider at
        // rest is not applied again on the next tick.
        if (value >= 0.f && std::fabs(value - row.shown) > 1e-4f) {
            row.shown = value;
            settings->SetVolume(channel, value);
        }
    }
    const float scale = m_scale ? m_scale->GetValue() : -1.f;
    if (scale >= 0.f && std::fabs(scale - m_scaleShown) > 1e-4f) {
        m_scaleShown = scale;
        settings->SetUIScale(ScaleOf(scale));
        // Shows the scale read back from DisplaySettings instead of the slider's own value, so the
        // label and panel follow what is in effect.
        ShowScale(DisplaySettings::GetUIScale());
    }
    // Comes after the sliders, so a move made in the same frame is applied before the window is
    // left.
    if (m_escapeArmed && eng::Input::GetKeyDown(eng::Key::Escape)) Leave();
    m_escapeArmed = true;
}

// Writes the percentage and gives the panel the inverse scale, which cancels the UI scale. A scale
// of 1.25 shows "125%" and sets the panel to 0.8, and 1.25 * 0.8 = 1. The scale must not be zero
// because it is the divisor.
void UISettingView::ShowScale(float scale) {
    if (m_scaleText) m_scaleText->SetText(std::to_string(static_cast<int>(std::lround(scale * 100.f))) + "%");
    if (eng::Transform* panel = m_panel ? m_panel->GetTransform() : nullptr)
        panel->SetLocalScale({1.f / scale, 1.f / scale, 1.f});
}

void UISettingView::Leave() {
    UISettingCtrl* settings = Ctrl();
    if (!settings) return;
    if (PauseMode())
        settings->OnClickResume();
    else
        settings->OnClickBack();
}

// Drops the widget pointers before the base teardown, so the accessors return null afterwards and
// not pointers to parts that are gone.
void UISettingView::OnDestroyed() {
    m_rows = {};
    m_languages = {};
    m_scale = nullptr;
    m_scaleText = nullptr;
    m_panel = nullptr;
    m_fullscreen = m_back = m_resume = m_giveUp = nullptr;
    m_fullscreenOn = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
