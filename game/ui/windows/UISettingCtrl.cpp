/*
 * Applies the settings window's choices by passing each straight to the sound, language or display
 * helper, and offers three ways out of the window. The controller stores nothing itself, so
 * reading a volume or mute state asks the sound system again.
 */
#include "game/ui/windows/UISettingCtrl.h"

#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/presentation/SoundExtension.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIWindowNames.h"
#include "game/ui/windows/DisplaySettings.h"
#include "game/ui/windows/LanguageSwitch.h"
#include "game/ui/windows/StageWindowHooks.h"

namespace Korvane {

namespace {

// Gives the one group that stands for a channel when reading; the setters add the UI group for
// Sound themselves.
std::string_view GroupOf(UISettingCtrl::Channel channel) {
    return channel == UISettingCtrl::Channel::Music ? SoundExtension::MusicGroup : SoundExtension::SoundGroup;
}

}  // namespace

void UISettingCtrl::SetVolume(Channel channel, float volume) {
    SoundExtension::SetVolume(GameEntry::Sound(), GroupOf(channel), volume);
    // The Sound channel covers two groups, game sounds and UI sounds. Both are written together,
    // which is why reading only the first is enough to describe the channel.
    if (channel == Channel::Sound) SoundExtension::SetVolume(GameEntry::Sound(), SoundExtension::UISoundGroup, volume);
}

void UISettingCtrl::SetMuted(Channel channel, bool muted) {
    SoundExtension::Mute(GameEntry::Sound(), GroupOf(channel), muted);
    // Muting has to reach the UI group as well, or button clicks would still be heard with Sound
    // muted.
    if (channel == Channel::Sound) SoundExtension::Mute(GameEntry::Sound(), SoundExtension::UISoundGroup, muted);
}

float UISettingCtrl::Volume(Channel channel) { return SoundExtension::GetVolume(GameEntry::Sound(), GroupOf(channel)); }

bool UISettingCtrl::Muted(Channel channel) { return SoundExtension::IsMuted(GameEntry::Sound(), GroupOf(channel)); }

void UISettingCtrl::SetLanguage(fw::Language language) { LanguageSwitch::Switch(language); }

void UISettingCtrl::SetUIScale(float scale) { DisplaySettings::SetUIScale(scale); }

void UISettingCtrl::SetFullscreen(bool on) { DisplaySettings::SetFullscreen(on); }

void UISettingCtrl::OnClickBack() {
    Close();
    if (UIManager* manager = UIManager::Current()) manager->OpenWindow(UIWindowNames::UILaunch);
}

// With no hook set, the window just closes and nothing is resumed from here.
void UISettingCtrl::OnClickResume() {
    Close();
    if (const StageWindowHooks* hooks = StageWindowHooks::Find(); hooks && hooks->pauseGame) hooks->pauseGame(false);
}

// Leaves the stage with the GameFail reason, so giving up is passed to the hook as a failed game.
void UISettingCtrl::OnClickGiveUp() {
    Close();
    if (const StageWindowHooks* hooks = StageWindowHooks::Find(); hooks && hooks->quitGame)
        hooks->quitGame(Constant::GameDef::GameFail);
}

}  // namespace Korvane
