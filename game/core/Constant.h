/*
 * Gathers compile-time constants in nested structs that act as namespaces, so other code refers to
 * a name instead of repeating a number or string. Static constexpr members are implicitly inline
 * and need no definition elsewhere. The layer ids are the exception: they are functions, since
 * their values are known only at run time.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace Korvane {

/// The game's named constants: load priorities, game definitions (settings keys, result texts,
/// sound ids), layer names, upgrade prices and the settings keys of language and sound.
class Constant {
public:
    /// Load priority handed to the resource and entity managers; higher loads first.
    struct AssetPriority {
        static constexpr int ConfigAsset = 100;
        static constexpr int DataTableAsset = 100;
        static constexpr int DictionaryAsset = 100;
        static constexpr int FontAsset = 50;
        static constexpr int MusicAsset = 20;
        // The lowest value in the list, so a scene yields to the other asset kinds here.
        static constexpr int SceneAsset = 0;
        static constexpr int SoundAsset = 30;
        static constexpr int UIFormAsset = 50;
        static constexpr int UISoundAsset = 30;
        // Sits between the configuration, table and dictionary assets at 100 and the other
        // chariots at 80.
        static constexpr int MyChariotAsset = 90;
        static constexpr int ChariotAsset = 80;
        static constexpr int EngineAsset = 30;
        static constexpr int WeaponAsset = 30;
        static constexpr int ArmorAsset = 30;
        static constexpr int BulletAsset = 80;
        static constexpr int AsteroiAsset = 80;
        static constexpr int EffectAsset = 80;
    };

    // The string values are lookup keys or markers compared by content, so changing a text cuts it
    // off from anything stored or sent under the old one.
    struct GameDef {
        static constexpr std::string_view GameMapIndex = "Setting.GameMapIndex";
        static constexpr std::string_view GameChapterIndex = "Setting.GameChapterIndex";
        static constexpr std::string_view GameStageIndex = "Setting.GameStageIndex";
        // With one chapter per map, this gives 8 * 1 = 8 stages per map.
        static constexpr int GameStageCountPerChapter = 8;
        static constexpr int GameChapterCountPerMap = 1;
        static constexpr std::string_view GameSuccess = "GameSuccess";
        static constexpr std::string_view GameReturn = "GameReturn";
        static constexpr std::string_view GameFail = "GameFail";
        static constexpr std::string_view PlayerDataSaveNode = "PlayerDataSaveNode";
        static constexpr std::string_view PlayerDataSaveHp = "PlayerDataSaveHp";
        static constexpr std::string_view PlayerDataSaveShield = "PlayerDataSaveShield";
        static constexpr std::string_view PlayerDataSaveWeaponId = "PlayerDataSaveWeaponId";
        static constexpr std::string_view PlayerDataSaveCarId = "PlayerDataSaveCarId";
        // The sound ids run from 30001 to 30007 without gaps or duplicates.
        static constexpr int EngineStartSoundID = 30001;
        static constexpr int EngineRunningSoundID = 30002;
        static constexpr int ClickButtonSoundID = 30003;
        static constexpr int GetDropedMoneySoundID = 30004;
        static constexpr int woodBrokenSoundID = 30005;
        static constexpr int FailedUIOpenSoundID = 30006;
        static constexpr int ShowThreeToOneItemSoundID = 30007;
    };

    /// Layer names; the ids are looked up in the current world's layer table on first use
    /// (-1 when the project settings lack the name).
    struct Layer {
        static constexpr std::string_view DefaultLayerName = "Default";
        static constexpr std::string_view UILayerName = "UI";
        // The space is part of the name; the lookup passes this exact text.
        static constexpr std::string_view TargetableObjectLayerName = "Targetable Object";
        // Each of the three lookups keeps its first answer for the rest of the process, including
        // a -1, so call them only once the layer table is ready.
        static int DefaultLayerId();
        static int UILayerId();
        static int TargetableObjectLayerId();
    };

    /// Upgrade prices and effects (single-precision effects).
    struct PropertyDef {
        static constexpr int HPUP_LEVEL1_COST = 50;
        static constexpr int SPEEDUP_LEVEL1_COST = 55;
        static constexpr int ATKUP_LEVEL1_COST = 60;
        static constexpr int HPUP_PERLEVEL_COSTUP = 10;
        static constexpr int RELOADSPEEDUP_PERLEVEL_COSTUP = 20;
        static constexpr int ATKUP_PERLEVEL_COSTUP = 10;
        // Multiplied by the 80 of MAX_HPPROPERTYUP_LEVEL, this comes to 0.4.
        static constexpr float HPUP_PERLEVEL_EFFECT = 0.005f;
        // Negative, unlike its two neighbours: multiplied by 100 levels it comes to -0.5, a
        // reduction.
        static constexpr float RELOADSPEEDUP_PERLEVEL_EFFECT = -0.005f;
        static constexpr float ATKUP_PERLEVEL_EFFECT = 0.01f;
        static constexpr int MAX_PROPERTYUP_LEVEL = 100;
        // Lower than the general limit of 100, so code handling HP levels must use this one.
        static constexpr int MAX_HPPROPERTYUP_LEVEL = 80;
    };

    /// Settings keys; "{0}" is a sound-group name.
    struct Setting {
        static constexpr std::string_view Language = "Setting.Language";
        // Filling "{0}" with "Music" gives "Setting.MusicMuted", the same text as MusicMuted
        // below. The patterns and the spelled-out keys must change together, or the two routes
        // would address different settings.
        static constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
        static constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
        static constexpr std::string_view MusicMuted = "Setting.MusicMuted";
        static constexpr std::string_view MusicVolume = "Setting.MusicVolume";
        static constexpr std::string_view SoundMuted = "Setting.SoundMuted";
        static constexpr std::string_view SoundVolume = "Setting.SoundVolume";
        static constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
        static constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
    };

    struct Enum {
        // The values and the 32-bit width are fixed explicitly, so reordering the names would not
        // change their numbers.
        enum class ColliderType : int32_t { Normal = 0, Explosion = 1 };
    };
};

}  // namespace Korvane
