// The settings window on its authored template: the way there from the launch window and back,
// the pause form with resume and give-up, every choice taking effect on the sound groups, the
// layers and the screen and saved at once, and a change of language that relabels the windows
// already made.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/base/DirectoryTextSource.h"
#include "framework/base/Registry.h"
#include "framework/setting/SettingStore.h"
#include "framework/sound/SoundComponent.h"
#include "framework/sound/SoundGroup.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UILayer.h"
#include "game/ui/framework/UISettingConfig.h"
#include "game/ui/framework/UISlider.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/DisplaySettings.h"
#include "game/ui/windows/LanguageSwitch.h"
#include "game/ui/windows/UILaunchView.h"
#include "game/ui/windows/UISettingView.h"
#include "tests/game/ui/windows/StageHudFixture.h"

namespace {

using Channel = Korvane::UISettingCtrl::Channel;
using Korvane::DisplaySettings;

// Works the settings window's own buttons and sliders and checks each choice at its destination:
// the sound groups, the canvas scaler, the screen or the localization, and the setting store.
// Buttons act on the click, while a slider's new value is handed on in the next frame, so slider
// changes are followed by Step(). SetUp() has to supply what the base fixture does not: a sound
// component with its three groups, the content tree as text source, and English as the starting
// language. Fullscreen and the time scale are global to the process, so they are put back for the
// tests that follow.
class SettingWindow : public KorvaneUiTest::StageHudWindowsTest {
protected:
    void SetUp() override {
        StageHudWindowsTest::SetUp();
        eng::GameObject* go = eng::GameObject::Create("Sound");
        sound = go->AddComponent<fw::SoundComponent>();
        // The window's two channels map onto these three groups: Music drives its own, and Sound
        // drives both "Sound" and "UISound".
        for (const char* group : {"Music", "Sound", "UISound"}) sound->AddSoundGroup({group, 2, false, false, 1.f});
        // Publishes the component in the world's slots, where code outside this fixture can find
        // it.
        Korvane::GameEntry::WorldSlots().Sound = sound;
        fw::Registry::Root()->SetTextSource(
            std::make_shared<fw::DirectoryTextSource>(KorvaneUiTest::SourceDir() / "content"));
        UseLanguage("English");
        // The flag is static and outlives a test. It is cleared here and again in TearDown(),
        // because the test of every choice ends with fullscreen on.
        eng::Screen::SetFullscreen(false);
    }
    void TearDown() override {
        eng::Screen::SetFullscreen(false);
        StageHudWindowsTest::TearDown();
    }
    Korvane::UISettingView* View() const { return ViewOf<Korvane::UISettingView>("UISetting"); }
    // A missing part or component gives a text that names the path, so a failed comparison says
    // what was not found.
    std::string Text(const std::string& window, const std::string& path) const {
        eng::GameObject* part = Part(window, path);
        const eng::Text* text = part ? part->GetComponent<eng::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test carries on
    // without the click.
    static void Click(Korvane::UIButton* button) {
        ASSERT_TRUE(button && button->NativeButton());
        button->NativeButton()->Click();
    }
    // Also true when nothing was ever changed, so it proves something only next to a check of the
    // stored value.
    bool Saved() const { return settings->Store().PendingChangeCount() == 0; }

    fw::SoundComponent* sound = nullptr;
};

TEST_F(SettingWindow, TheLaunchWindowsSettingsButtonLeadsThereAndBackComesBack) {
    ASSERT_NE(OpenLoaded("UILaunch"), nullptr);
    Click(ViewOf<Korvane::UILaunchView>("UILaunch")->SettingButton());
    // The view can be there before its game object is, so the wait asks for both, for ten frames
    // at most.
    for (int i = 0; i < 10 && !(View() && View()->GetGameObject()); ++i) Step();
    EXPECT_FALSE(IsOpen("UILaunch"));
    ASSERT_TRUE(IsOpen("UISetting"));
    // Opened without the pause mode, the window offers the way back and neither of the pause
    // form's buttons.
    EXPECT_TRUE(Shown("UISetting", "BackGround/ButtonBack"));
    EXPECT_FALSE(Shown("UISetting", "BackGround/ButtonResume"));
    EXPECT_FALSE(Shown("UISetting", "BackGround/ButtonGiveUp"));
    Click(View()->BackButton());
    Step(2);
    EXPECT_FALSE(IsOpen("UISetting"));
    EXPECT_TRUE(IsOpen("UILaunch"));
    EXPECT_EQ(Reports(""), 0u) << "the template and its sprites load cleanly";
}

TEST_F(SettingWindow, ThePauseFormResumesOrGivesTheStageUp) {
    std::vector<std::string> calls;
    // Both hooks write to one list, so the check below covers their order and also that no
    // additional call was made.
    hooks->pauseGame = [&](bool pause) { calls.push_back(pause ? "pause" : "resume"); };
    hooks->quitGame = [&](std::string_view result) { calls.push_back(std::string(result)); };
    for (const char* button : {Korvane::UISettingView::ResumePath, Korvane::UISettingView::GiveUpPath}) {
        SCOPED_TRACE(button);
        const bool resume = std::string(button) == Korvane::UISettingView::ResumePath;
        ASSERT_NE(OpenLoaded("UISetting", {Korvane::UISettingConfig::PauseMode}), nullptr);
        EXPECT_FALSE(Shown("UISetting", Korvane::UISettingView::BackPath));
        EXPECT_TRUE(Shown("UISetting", button));
        Click(resume ? View()->ResumeButton() : View()->GiveUpButton());
        EXPECT_FALSE(IsOpen("UISetting"));
    }
    // "Resume" unpauses through one hook and giving up reports "GameFail" through the other;
    // giving up does not resume as well, or there would be a third entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "GameFail"}));

    // Escape leaves it as "Resume" does, but not the press that opened it.
    calls.clear();
    // The key is already down when the window opens, as it is when Escape itself opened the pause
    // form.
    engine->Input().InjectKey(eng::Key::Escape, true);
    ASSERT_NE(OpenLoaded("UISetting", {Korvane::UISettingConfig::PauseMode}), nullptr);
    EXPECT_TRUE(IsOpen("UISetting"));
    engine->Input().InjectKey(eng::Key::Escape, false);
    // The release needs a frame of its own, so that the next press counts as a new one.
    Step();
    engine->Input().InjectKey(eng::Key::Escape, true);
    Step(2);
    EXPECT_FALSE(IsOpen("UISetting"));
    EXPECT_EQ(calls, std::vector<std::string>{"resume"});
    // Released again so that the window opened below does not start with a held key.
    engine->Input().InjectKey(eng::Key::Escape, false);
    Step();

    // Time stands still under the pause window; it still follows the sliders.
    eng::Time::SetTimeScale(0.f);
    ASSERT_NE(OpenLoaded("UISetting", {Korvane::UISettingConfig::PauseMode}), nullptr);
    View()->VolumeSlider(Channel::Music)->NativeSlider()->SetValue(0.75f);
    Step();
    // The scale is global and goes back to 1 before the check, so later tests don't run with time
    // stopped.
    eng::Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(sound->GetSoundGroup("Music")->GetVolume(), 0.75f);
}

TEST_F(SettingWindow, EveryChoiceTakesEffectAndIsSavedAtOnce) {
    ASSERT_NE(OpenLoaded("UISetting"), nullptr);
    Korvane::UISettingView* view = View();
    // A slider moved by a finger: the next frame hands the value on.
    view->VolumeSlider(Channel::Music)->NativeSlider()->SetValue(0.25f);
    Step();
    EXPECT_FLOAT_EQ(sound->GetSoundGroup("Music")->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.MusicVolume"), 0.25f);
    EXPECT_TRUE(Saved());
    view->VolumeSlider(Channel::Sound)->NativeSlider()->SetValue(0.5f);
    Step();
    // One slider has to reach both groups; missing one would leave the interface sounds at their
    // old volume.
    for (const char* group : {"Sound", "UISound"}) EXPECT_FLOAT_EQ(sound->GetSoundGroup(group)->GetVolume(), 0.5f) << group;
    EXPECT_TRUE(Saved());

    Click(view->MuteButton(Channel::Sound));
    for (const char* group : {"Sound", "UISound"}) EXPECT_TRUE(sound->GetSoundGroup(group)->GetMute()) << group;
    // Muting is separate for each channel, so the music must not be affected.
    EXPECT_FALSE(sound->GetSoundGroup("Music")->GetMute());
    EXPECT_TRUE(settings->GetBool("Setting.UISoundMuted"));
    EXPECT_TRUE(Shown("UISetting", "BackGround/SoundMute/Muted"));
    EXPECT_TRUE(Saved());
    Click(view->MuteButton(Channel::Sound));
    EXPECT_FALSE(sound->GetSoundGroup("Sound")->GetMute());
    EXPECT_FALSE(Shown("UISetting", "BackGround/SoundMute/Muted"));

    // The scale slider's far end is the largest scale: the layers' reference screen shrinks.
    view->ScaleSlider()->NativeSlider()->SetValue(1.f);
    Step();
    EXPECT_FLOAT_EQ(settings->GetFloat("Setting.UIScale"), DisplaySettings::MaxScale);
    // The slider's position 1 stands for the scale and not for 100%: the largest scale is 1.2,
    // shown as a percentage.
    EXPECT_EQ(view->ScaleText()->GetText(), std::optional<std::string>("120%"));
    const eng::CanvasScaler* scaler = manager->GetLayer("NormalLayer")->NativeCanvasScaler();
    ASSERT_NE(scaler, nullptr);
    // 1080 / 1.2 = 900: a smaller reference width makes everything on the layer appear larger.
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1080.f / DisplaySettings::MaxScale);
    // The panel's own scale is the inverse, about 0.833, and 1.2 * 0.833 gives 1, so it looks the
    // same size at every setting.
    EXPECT_FLOAT_EQ(Part("UISetting", "BackGround")->GetTransform().GetLocalScale().x, 1.f / DisplaySettings::MaxScale)
        << "the panel itself keeps its size, so its buttons stay on the screen";
    EXPECT_TRUE(Saved());

    Click(view->FullscreenButton());
    EXPECT_TRUE(eng::Screen::Fullscreen());
    EXPECT_TRUE(settings->GetBool("Setting.Fullscreen"));
    EXPECT_TRUE(Shown("UISetting", "BackGround/FullscreenToggle/On"));
    EXPECT_TRUE(Saved());

    // Opened again, the window shows what was chosen.
    manager->CloseWindow("UISetting");
    ASSERT_NE(OpenLoaded("UISetting"), nullptr);
    EXPECT_FLOAT_EQ(View()->VolumeSlider(Channel::Music)->GetValue(), 0.25f);
    // The slider holds a position and not the scale, so the stored 1.2 has to be turned back into
    // 1.
    EXPECT_FLOAT_EQ(View()->ScaleSlider()->GetValue(), 1.f);
}

TEST_F(SettingWindow, StoredDisplayChoicesOutsideTheRangeAreClamped) {
    const struct {
        // 5 is cut to the largest scale and 0.1 raised to the smallest, while 1.1 lies between
        // them and comes back unchanged.
        float stored, applied;
    } cases[] = {{5.f, DisplaySettings::MaxScale}, {0.1f, DisplaySettings::MinScale}, {1.1f, 1.1f}};
    for (const auto& c : cases) {
        // Written straight to the settings, past the slider, so it is the reading side that has to
        // clamp.
        settings->SetFloat("Setting.UIScale", c.stored);
        EXPECT_FLOAT_EQ(DisplaySettings::GetUIScale(), c.applied) << c.stored;
    }
}

TEST_F(SettingWindow, ALanguageButtonRelabelsEveryWindowAlreadyMade) {
    ASSERT_NE(OpenLoaded("UILaunch"), nullptr);
    // Both windows take their English labels before the switch, so the Korean ones below can only
    // come from relabelling.
    ASSERT_NE(OpenLoaded("UISetting"), nullptr);
    manager->CloseWindow("UILaunch");  // made, but not shown
    EXPECT_EQ(Text("UISetting", "BackGround/Title"), "Settings");
    EXPECT_FALSE(View()->LanguageButton(0)->GetInteractable()) << "English is the current language";
    Click(View()->LanguageButton(1));
    EXPECT_EQ(localization->GetLanguage(), fw::Language::Korean);
    EXPECT_EQ(settings->GetString("Setting.Language"), "Korean");
    EXPECT_TRUE(Saved());
    // The open window changes in place, without being opened again.
    EXPECT_EQ(Text("UISetting", "BackGround/Title"), "설정");
    EXPECT_EQ(Text("UISetting", "BackGround/ButtonBack/Text"), "뒤로");
    // The closed window's objects still exist and must be relabelled too, or it would show English
    // when it is next opened.
    EXPECT_EQ(Text("UILaunch", "ButtonStart/Text"), "시작");
    EXPECT_FALSE(View()->LanguageButton(1)->GetInteractable());
    EXPECT_TRUE(View()->LanguageButton(0)->GetInteractable());
    EXPECT_TRUE(Shown("UISetting", "BackGround/LangKorean/Chosen"));
    EXPECT_FALSE(Shown("UISetting", "BackGround/LangEnglish/Chosen"));

    // A language without a dictionary changes nothing.
    EXPECT_FALSE(Korvane::LanguageSwitch::Switch(fw::Language::French));
    // The refused switch must leave the language, the labels and the stored choice alike, so that
    // they still agree.
    EXPECT_EQ(localization->GetLanguage(), fw::Language::Korean);
    EXPECT_EQ(Text("UISetting", "BackGround/Title"), "설정");
    EXPECT_EQ(settings->GetString("Setting.Language"), "Korean");
}

}  // namespace
