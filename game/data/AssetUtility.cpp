/*
 * Builds asset paths by joining SourcesPath, a folder for the kind of asset, the caller's name and
 * an extension, and loads UI items by such a path through the resource manager. The name goes in
 * unchanged, so it must come without its extension. Building a path does not check that the asset
 * exists.
 */
#include "game/data/AssetUtility.h"

#include <fmt/format.h>

#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "framework/base/Registry.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"

namespace Korvane {

namespace {
// Gives the extension without its dot, as the callers' formats already hold one. The text form
// differs by kind: txt for configs and data tables, xml for dictionaries.
std::string_view TextOrBytes(bool fromBytes, std::string_view text) { return fromBytes ? "bytes" : text; }
}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view name, bool fromBytes) {
    return fmt::format("{}Configs/{}.{}", SourcesPath, name, TextOrBytes(fromBytes, "txt"));
}

std::string AssetUtility::GetDataTableAsset(std::string_view name, bool fromBytes) {
    // For example, "Armor" with fromBytes false gives
    // "Assets/GameMain/Sources/DataTables/Armor.txt".
    return fmt::format("{}DataTables/{}.{}", SourcesPath, name, TextOrBytes(fromBytes, "txt"));
}

std::string AssetUtility::GetDictionaryAsset(std::string_view name, bool fromBytes) {
    // Looked up on each call, so a path built after a language change uses the new language, while
    // paths built earlier keep the old one.
    const auto* localization = fw::Registry::Get<fw::LocalizationComponent>();
    return GetDictionaryAsset(localization ? localization->GetLanguage() : fw::Language::English, name, fromBytes);
}

std::string AssetUtility::GetDictionaryAsset(fw::Language language, std::string_view name, bool fromBytes) {
    // The folder is whatever fw::LanguageName returns, so the folders on disk must be spelled the
    // same way.
    return fmt::format("{}Localization/{}/Dictionaries/{}.{}", SourcesPath, fw::LanguageName(language), name,
                       TextOrBytes(fromBytes, "xml"));
}

std::string AssetUtility::GetFontAsset(std::string_view name) { return fmt::format("{}Fonts/{}.ttf", SourcesPath, name); }

std::string AssetUtility::GetSceneAsset(std::string_view name) {
    // The engine's extension brings its own leading dot, so the format has none before it: "Menu"
    // ends in "Scenes/Menu.scene.json".
    return fmt::format("{}Scenes/{}{}", SourcesPath, name, eng::SceneLoader::Extension);
}

std::string AssetUtility::GetMusicAsset(std::string_view name) { return fmt::format("{}Music/{}.mp3", SourcesPath, name); }

std::string AssetUtility::GetSoundAsset(std::string_view name) { return fmt::format("{}Sounds/{}.ogg", SourcesPath, name); }

std::string AssetUtility::GetEntityAsset(std::string_view name) {
    return fmt::format("{}Entities/{}{}", SourcesPath, name, eng::Template::Extension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view name) {
    return fmt::format("{}UI/UIForms/{}{}", SourcesPath, name, eng::Template::Extension);
}

std::string AssetUtility::GetUISoundAsset(std::string_view name) {
    return fmt::format("{}UI/UISounds/{}.wav", SourcesPath, name);
}

std::string AssetUtility::GetUIItemAsset(std::string_view name) {
    return fmt::format("{}UI/UIItems/{}{}", SourcesPath, name, eng::Template::Extension);
}

void AssetUtility::LoadUIItemAsset(std::string_view name, std::function<void(eng::Asset* asset)> callback) {
    auto* resource = fw::Registry::Get<fw::ResourceComponent>();
    // Built before the manager is checked because the error message names the asset too.
    std::string assetName = GetUIItemAsset(name);
    if (!resource) {
        // The callback does not run on this path, so a caller must not wait for it as a sign that
        // the request has ended.
        fw::Log::Error("Can not load UI item '{0}': there is no resource manager.", assetName);
        return;
    }
    fw::LoadAssetCallbacks callbacks;
    // The success handler takes over the callback, which outlives this call, so whatever it
    // captures must still be valid when the load completes. An empty callback is allowed; the test
    // keeps it from being invoked, which would throw.
    callbacks.success = [callback = std::move(callback)](const std::string&, eng::Asset* asset, float, const fw::UserData&) {
        if (callback) callback(asset);
    };
    // A failed load is only logged; the caller's callback is not told.
    callbacks.failure = [](const std::string& asset, fw::LoadResourceStatus, const std::string& message, const fw::UserData&) {
        fw::Log::Warning("Can not load UI item '{0}': {1}", asset, message);
    };
    resource->LoadAsset<eng::Asset>(std::move(assetName), 0, std::move(callbacks));
}

}  // namespace Korvane
