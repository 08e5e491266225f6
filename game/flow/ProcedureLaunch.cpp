/*
 * Does the startup setup in one go on entry, then moves to the splash on the first update. The
 * steps share no members; they pass results through the framework components, so their order
 * matters: the variant is derived from the language that the language step has just set.
 */
#include "game/flow/ProcedureLaunch.h"

#include <fmt/format.h>

#include "framework/base/BaseComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/core/BuiltinDataComponent.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureSplash.h"
#include "game/presentation/SoundExtension.h"

namespace Korvane {

namespace {

// True also guarantees that the base component exists, which lets InitLanguageSettings use it
// without a check of its own.
bool EditorResourceMode() { return GameEntry::Base() && GameEntry::Base()->EditorResourceMode(); }

}  // namespace

bool ProcedureLaunch::IsSupportedLanguage(fw::Language language) {
    return language == fw::Language::ChineseSimplified || language == fw::Language::ChineseTraditional ||
           language == fw::Language::English || language == fw::Language::Korean;
}

std::string_view ProcedureLaunch::VariantOf(fw::Language language) {
    switch (language) {
        case fw::Language::ChineseSimplified: return "zh-cn";
        case fw::Language::ChineseTraditional: return "zh-tw";
        case fw::Language::English: return "en-us";
        case fw::Language::Korean: return "ko-kr";
        // Reached only by languages outside the supported four.
        default: return "zh-cn";
    }
}

void ProcedureLaunch::OnEnter(fw::ProcedureFsm& fsm) {
    ProcedureBase::OnEnter(fsm);
    if (GameEntry::BuiltinData()) GameEntry::BuiltinData()->InitBuildInfo();
    // Must run before InitCurrentVariant, which reads the language back from the localization
    // component.
    InitLanguageSettings();
    InitCurrentVariant();
    InitSoundSettings();
    if (GameEntry::BuiltinData()) GameEntry::BuiltinData()->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(fsm);
}

void ProcedureLaunch::InitLanguageSettings() {
    fw::LocalizationComponent* localization = GameEntry::Localization();
    if (!localization) return;
    // A language chosen in the editor wins over both the stored setting and the system language,
    // so nothing is set or saved here.
    if (EditorResourceMode() && GameEntry::Base()->EditorLanguage()) return;
    fw::Language language = localization->GetSystemLanguage();
    fw::SettingComponent* settings = GameEntry::Setting();
    // The system language is only the starting value; a stored choice replaces it.
    if (settings && settings->HasSetting(Constant::Setting::Language)) {
        // An unknown or wrong-typed stored value warns and falls back below.
        language = settings->GetLanguage(Constant::Setting::Language, fw::Language::Unspecified);
    }
    // With no stored setting and a system language outside the four, English is used and saved, so
    // the next launch finds it as the stored choice.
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
    // Editor resource mode leaves the variant unset. Otherwise a Korean setting, for example,
    // selects "ko-kr".
    if (EditorResourceMode() || !GameEntry::Resource() || !GameEntry::Localization()) return;
    GameEntry::Resource()->SetCurrentVariant(std::string(VariantOf(GameEntry::Localization()->GetLanguage())));
    fw::Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitSoundSettings() {
    SoundExtension::ApplySoundSettings(GameEntry::Sound());
    fw::Log::Info("Init sound settings complete.");
}

}  // namespace Korvane
