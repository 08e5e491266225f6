/*
 * Switches the running game to another language and undoes the switch when the new dictionary
 * cannot be used. Switch reads the whole text before it touches the localization component, then
 * replaces the strings; it stores the choice, moves the asset variant and relabels the windows
 * only once parsing has succeeded. A failed read leaves the old strings loaded. A failed parse
 * comes after they were dropped, so the old dictionary is read again from its source.
 */
#include "game/ui/windows/LanguageSwitch.h"

#include <string>

#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/base/ITextSource.h"
#include "framework/base/Registry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/data/AssetUtility.h"
#include "game/ui/windows/WindowLabel.h"

namespace Korvane {

namespace {

constexpr std::string_view DictionaryName = "Default";

// English has no case of its own: it shares "en-us" with every language not listed.
std::string_view VariantOf(fw::Language language) {
    switch (language) {
        case fw::Language::ChineseSimplified: return "zh-cn";
        case fw::Language::ChineseTraditional: return "zh-tw";
        case fw::Language::Korean: return "ko-kr";
        default: return "en-us";
    }
}

// A missing root and a missing text source are handled alike: both give false and an error that
// names the asset.
bool ReadDictionary(fw::Language language, std::string& text, std::string& error) {
    const fw::FrameworkRoot* root = fw::Registry::Root();
    const fw::ITextSource* source = root ? root->GetTextSource() : nullptr;
    const std::string asset = AssetUtility::GetDictionaryAsset(language, DictionaryName, false);
    if (!source) {
        error = "there is no content to read '" + asset + "' from";
        return false;
    }
    return source->ReadText(asset, text, error);
}

}  // namespace

bool LanguageSwitch::Switch(fw::Language language) {
    fw::LocalizationComponent* localization = GameEntry::Localization();
    if (!localization) return false;
    const fw::Language before = localization->GetLanguage();
    std::string text, error;
    if (!ReadDictionary(language, text, error)) {
        fw::Log::Warning("The language stays {0}: the {1} dictionary could not be read ({2}).", fw::LanguageName(before),
                         fw::LanguageName(language), error);
        return false;
    }
    localization->SetLanguage(language);
    // The old strings go before parsing, so a key that the new dictionary lacks cannot keep its
    // text from the previous language.
    localization->RemoveAllRawStrings();
    const std::string asset = AssetUtility::GetDictionaryAsset(language, DictionaryName, false);
    if (!localization->ParseData(text, error, asset)) {
        fw::Log::Warning("The language stays {0}: {1}", fw::LanguageName(before), error);
        localization->SetLanguage(before);
        localization->RemoveAllRawStrings();
        std::string old, oldError;
        if (ReadDictionary(before, old, oldError)) (void)localization->ParseData(old, oldError, asset);
        if (eng::World* world = eng::World::Current()) WindowLabel::RelabelAll(*world);
        return false;
    }
    if (fw::SettingComponent* store = GameEntry::Setting()) {
        store->SetString(std::string(Constant::Setting::Language), std::string(fw::LanguageName(language)));
        // A failed save is only logged: the language has changed for this run, and Switch still
        // returns true.
        if (!store->Save()) fw::Log::Error("The settings could not be saved (the language).");
    }
    if (fw::ResourceComponent* resource = GameEntry::Resource()) resource->SetCurrentVariant(std::string(VariantOf(language)));
    if (eng::World* world = eng::World::Current()) WindowLabel::RelabelAll(*world);
    fw::Log::Info("Language switched to {0}.", fw::LanguageName(language));
    return true;
}

}  // namespace Korvane
