#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "framework/base/Language.h"

namespace eng {
class Asset;
}

namespace Korvane {

/// Asset names of every kind of game asset, all under `SourcesPath`. Names are paths under the
/// content root; scenes and templates carry the engine's file extensions.
class AssetUtility {
public:
    static constexpr std::string_view SourcesPath = "Assets/GameMain/Sources/";

    /// "Assets/GameMain/Sources/Configs/{name}.bytes" or ".txt".
    static std::string GetConfigAsset(std::string_view name, bool fromBytes);
    /// "Assets/GameMain/Sources/DataTables/{name}.bytes" or ".txt".
    static std::string GetDataTableAsset(std::string_view name, bool fromBytes);
    /// "Assets/GameMain/Sources/Localization/{language}/Dictionaries/{name}.bytes" or ".xml",
    /// for the localization manager's current language (English when there is none).
    static std::string GetDictionaryAsset(std::string_view name, bool fromBytes);
    /// The same for a given language.
    static std::string GetDictionaryAsset(fw::Language language, std::string_view name, bool fromBytes);
    /// "Assets/GameMain/Sources/Fonts/{name}.ttf".
    static std::string GetFontAsset(std::string_view name);
    /// "Assets/GameMain/Sources/Scenes/{name}.scene.json".
    static std::string GetSceneAsset(std::string_view name);
    /// "Assets/GameMain/Sources/Music/{name}.mp3".
    static std::string GetMusicAsset(std::string_view name);
    /// "Assets/GameMain/Sources/Sounds/{name}.ogg".
    static std::string GetSoundAsset(std::string_view name);
    /// "Assets/GameMain/Sources/Entities/{name}.tmpl.json".
    static std::string GetEntityAsset(std::string_view name);
    /// "Assets/GameMain/Sources/UI/UIForms/{name}.tmpl.json".
    static std::string GetUIFormAsset(std::string_view name);
    /// "Assets/GameMain/Sources/UI/UISounds/{name}.wav".
    static std::string GetUISoundAsset(std::string_view name);
    /// "Assets/GameMain/Sources/UI/UIItems/{name}.tmpl.json".
    static std::string GetUIItemAsset(std::string_view name);

    /// Asks the resource manager to load `GetUIItemAsset(name)`; `callback` runs on success only
    /// (in a later framework update). Without a resource manager an error is logged.
    static void LoadUIItemAsset(std::string_view name, std::function<void(eng::Asset* asset)> callback);
};

}  // namespace Korvane
