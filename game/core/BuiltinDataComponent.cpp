/*
 * Loads the text assets built into the application: one is parsed into the build record, the other
 * is handed to the localization component. Each loader first checks for an absent or empty asset,
 * and reports failure by logging and returning, so callers get no status.
 */
#include "game/core/BuiltinDataComponent.h"

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"

namespace Korvane {

void BuiltinDataComponent::Reflect(eng::Reflector& r) {
    r.Field("m_BuildInfoTextAsset", &BuiltinDataComponent::m_BuildInfoTextAsset)
        .Field("m_DefaultDictionaryTextAsset", &BuiltinDataComponent::m_DefaultDictionaryTextAsset)
        .Field("m_UpdateResourceFormTemplate", &BuiltinDataComponent::m_UpdateResourceFormTemplate);
}

void BuiltinDataComponent::InitBuildInfo() {
    const eng::TextAsset* asset = m_BuildInfoTextAsset.Get();
    if (!asset || asset->text.empty()) {
        fw::Log::Warning("Build info can not be found or empty.");
        return;
    }
    std::string error;
    auto info = BuildInfo::FromJson(asset->text, error);
    if (!info) {
        fw::Log::Warning("Parse build info failure.");
        fw::Log::Info("Build info '{0}': {1}.", asset->GetName(), error);
        return;
    }
    // Reached only after a full parse, so a failed read leaves the earlier record and Url as they
    // were.
    m_BuildInfo = std::move(*info);
    m_BuildInfo.IsEditor = false;
    // Url is a copy taken now; later changes to m_BuildInfo do not reach it.
    Url = m_BuildInfo.Url();
}

void BuiltinDataComponent::InitDefaultDictionary() {
    const eng::TextAsset* asset = m_DefaultDictionaryTextAsset.Get();
    if (!asset || asset->text.empty()) {
        fw::Log::Warning("Default dictionary can not be found or empty.");
        return;
    }
    fw::LocalizationComponent* localization = GameEntry::Localization();
    std::string error;
    // A missing localization component also lands here, with error still empty, hence the separate
    // test before logging the detail.
    if (!localization || !localization->ParseData(asset->text, error, asset->GetName())) {
        fw::Log::Warning("Parse default dictionary failure.");
        if (!error.empty()) fw::Log::Info("Default dictionary: {0}", error);
    }
}

}  // namespace Korvane
