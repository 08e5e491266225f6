/*
 * Applies the player's language, resource variant and sound settings when the procedure is
 * entered, then moves on to ProcedureSplash at its first update. The steps run in a fixed order
 * because the variant is derived from the language set just before. Managers are reached through
 * the GameEntry slots, so those must be filled first; a step whose manager is absent is skipped
 * or, for sound, logs a warning unless a hook takes over.
 */
#include "game/shell/ProcedureLaunch.h"

#include <fmt/format.h>

#include "framework/base/BaseComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/shell/BuiltinDataComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureSplash.h"
#include "game/shell/ShellHooks.h"

namespace Korvane {

namespace {

// A true result also proves that GameEntry::Base is set, which InitLanguageSettings relies on when
// it reads the editor language.
bool EditorResourceMode() { return GameEntry::Base && GameEntry::Base->EditorResourceMode(); }

// Without the sound rules library the stored choice is applied to the group directly; the
// setting already holds it, so nothing is written back.
void ApplyMute(std::string_view group, bool mute) {
    // An installed hook takes over completely: the group is then neither looked up nor changed
    // here.
    if (ShellHooks::muteSoundGroup) return ShellHooks::muteSoundGroup(group, mute);
    fw::SoundGroup* g = GameEntry::Sound ? GameEntry::Sound->GetSoundGroup(group) : nullptr;
    if (!g) return fw::Log::Warning("Sound group '{0}' is invalid.", group);
    g->SetMute(mute);
}

// Follows the same route as ApplyMute: the hook if there is one, otherwise the group itself, with
// a warning when the group or the sound manager is missing.
void ApplyVolume(std::string_view group, float volume) {
    if (ShellHooks::setSoundGroupVolume) return ShellHooks::setSoundGroupVolume(group, volume);
    fw::SoundGroup* g = GameEntry::Sound ? GameEntry::Sound->GetSoundGroup(group) : nullptr;
    if (!g) return fw::Log::Warning("Sound group '{0}' is invalid.", group);
    g->SetVolume(volume);
}

}  // namespace

// These four are also the languages with their own case in VariantOf; a new language has to be
// added in both places, or it would be replaced by English here or get the default variant there.
bool ProcedureLaunch::IsSupportedLanguage(fw::Language language) {
    return language == fw::Language::ChineseSimplified || language == fw::Language::ChineseTraditional ||
           language == fw::Language::English || language == fw::Language::Korean;
}

// A language outside the four gets "zh-cn". This differs from InitLanguageSettings, which replaces
// an unsupported language with English, so that path leads to "en-us".
std::string_view ProcedureLaunch::VariantOf(fw::Language language) {
    switch (language) {
        case fw::Language::ChineseSimplified: return "zh-cn";
        case fw::Language::ChineseTraditional: return "zh-tw";
        case fw::Language::English: return "en-us";
        case fw::Language::Korean: return "ko-kr";
        default: return "zh-cn";
    }
}

void ProcedureLaunch::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    if (GameEntry::BuiltinData) GameEntry::BuiltinData->InitBuildInfo();
    InitLanguageSettings();
    InitCurrentVariant();
    InitSoundSettings();
    if (GameEntry::BuiltinData) GameEntry::BuiltinData->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // The change is unconditional, so whatever the next procedure needs must be finished inside
    // OnEnter.
    ChangeState<ProcedureSplash>(fsm);
}

void ProcedureLaunch::InitLanguageSettings() {
    fw::LocalizationComponent* localization = GameEntry::Localization;
    if (!localization) return;
    // In editor resource mode, a language chosen on the base component takes precedence: the
    // localization manager and the stored setting are both left alone.
    if (EditorResourceMode() && GameEntry::Base->EditorLanguage()) return;
    fw::Language language = localization->GetSystemLanguage();
    fw::SettingComponent* settings = GameEntry::Setting;
    if (settings && settings->HasSetting(Constant::Setting::Language)) {
        // A stored name that cannot be parsed does not bring back the system language. On a Korean
        // system with an unreadable entry the result is English, and the entry is overwritten with
        // it.
        if (auto stored = fw::ParseLanguage(settings->GetString(Constant::Setting::Language))) language = *stored;
        else language = fw::Language::Unspecified;  // an unknown name falls back below
    }
    // Only this fallback is written to the settings. A supported system language is not stored, so
    // the game keeps following the system on later starts, whereas a saved English fallback stays
    // even if the system language changes to a supported one.
    if (!IsSupportedLanguage(language)) {
        language = fw::Language::English;
        if (settings) {
            settings->SetString(std::string(Constant::Setting::Language), std::string(fw::LanguageName(language)));
            settings->Save();
        }
    }
    localization->SetLanguage(language);
    fw::Log::Info("Init language settings complete, current language is '{0}'.", fw::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
    // Must run after InitLanguageSettings, because it reads the language back from the
    // localization manager. Editor resource mode sets no variant.
    if (EditorResourceMode() || !GameEntry::Resource || !GameEntry::Localization) return;
    GameEntry::Resource->SetCurrentVariant(std::string(VariantOf(GameEntry::Localization->GetLanguage())));
    fw::Log::Info("Init current variant complete.");
}

// Without a settings manager or a stored value, the groups are unmuted, with music at 0.3 and the
// other two at full volume.
void ProcedureLaunch::InitSoundSettings() {
    fw::SettingComponent* s = GameEntry::Setting;
    auto getBool = [s](std::string_view key) { return s && s->GetBool(key, false); };
    auto getFloat = [s](std::string_view key, float fallback) { return s ? s->GetFloat(key, fallback) : fallback; };
    ApplyMute("Music", getBool(Constant::Setting::MusicMuted));
    ApplyVolume("Music", getFloat(Constant::Setting::MusicVolume, 0.3f));
    ApplyMute("Sound", getBool(Constant::Setting::SoundMuted));
    ApplyVolume("Sound", getFloat(Constant::Setting::SoundVolume, 1.f));
    ApplyMute("UISound", getBool(Constant::Setting::UISoundMuted));
    ApplyVolume("UISound", getFloat(Constant::Setting::UISoundVolume, 1.f));
    fw::Log::Info("Init sound settings complete.");
}

}  // namespace Korvane
