#pragma once
// The player's saved progress: every key of the settings store the game reads or writes, with
// its type and the default its readers pass. Stored progress stays readable only while these
// names stay byte for byte as they are, the misspelt reward-count prefix included.
//
// A key written once keeps its value, zero included: writers always write the value and never
// remove a key, so a written 0 does not fall back to the default.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "game/core/Constant.h"
#include "game/progress/SettingKey.h"

namespace fw {
class SettingComponent;
}

namespace Korvane {

struct ProgressKeys {
    // Where the next stage is.
    static constexpr SettingKey<int> GameStageIndex{Constant::GameDef::GameStageIndex, 0};
    static constexpr SettingKey<int> GameChapterIndex{Constant::GameDef::GameChapterIndex, 0};
    static constexpr SettingKey<int> GameMapIndex{Constant::GameDef::GameMapIndex, 0};
    // Money, written only through the money component.
    static constexpr SettingKey<float> PlayerMoney{"PlayerMoney", 0.f};
    // The car state carried from one stage of a chapter to the next.
    static constexpr SettingKey<int> PlayerDataSaveShield{Constant::GameDef::PlayerDataSaveShield, 0};
    /// 0: the car starts the stage at full HP.
    static constexpr SettingKey<int> PlayerDataSaveHp{Constant::GameDef::PlayerDataSaveHp, 0};
    static constexpr SettingKey<int> PlayerDataSaveCarId{Constant::GameDef::PlayerDataSaveCarId, 10001};
    static constexpr SettingKey<int> PlayerDataSaveWeaponId{Constant::GameDef::PlayerDataSaveWeaponId, 30001};
    // Garage.
    static constexpr SettingKey<int> PlayerEquipCarID{"PlayerEquipCarID", 10001};
    /// Car 10001 is always owned; its key is never read.
    static constexpr SettingKeyFamily<bool> CarIsAlreadyBought{"CarIsAlreadyBought", false};
    /// Ticks of 100 ns since 0001-01-01, in decimal; "-1" until the first start is recorded.
    static constexpr SettingKey<std::string_view> PlayerFirstSigninTime{"PlayerFirstSigninTime", "-1"};
    // Upgrade levels.
    static constexpr SettingKey<int> CurPlayerHpUpLevel{"CurPlayerHpUpLevel", 0};
    static constexpr SettingKey<int> CurPlayerReloadSpeedUpLevel{"CurPlayerReloadSpeedUpLevel", 0};
    static constexpr SettingKey<int> CurPlayerAtkUpLevel{"CurPlayerAtkUpLevel", 0};
    /// Times a reward row was taken in the running chapter, by reward row id.
    static constexpr SettingKeyFamily<int> AlreadtGetReward{"AlreadtGetReward", 0};
    static constexpr SettingKey<bool> FirstPlay{"First_Play", false};
    // Sound groups.
    static constexpr SettingKey<bool> MusicMuted{Constant::Setting::MusicMuted, false};
    static constexpr SettingKey<bool> SoundMuted{Constant::Setting::SoundMuted, false};
    static constexpr SettingKey<bool> UISoundMuted{Constant::Setting::UISoundMuted, false};
    static constexpr SettingKey<float> MusicVolume{Constant::Setting::MusicVolume, 0.3f};
    static constexpr SettingKey<float> SoundVolume{Constant::Setting::SoundVolume, 1.f};
    static constexpr SettingKey<float> UISoundVolume{Constant::Setting::UISoundVolume, 1.f};
    /// The selected language's name; absent until the launch stores one.
    static constexpr SettingKey<std::string_view> Language{Constant::Setting::Language, "", true};

    /// One key of the list, untyped.
    struct Info {
        std::string_view name;
        std::variant<bool, int, float, std::string_view> defaultValue;
        bool family = false;
        bool optional = false;
    };
    /// Every key above, in this order.
    static std::span<const Info> All();

    /// "PlayerFirstSigninTime" as ticks: -1 when never written; text that is not a signed
    /// 64-bit decimal reads as 0 (with a warning), so the first start counts as long ago.
    static int64_t FirstSigninTicks(const fw::SettingComponent* store);
};

}  // namespace Korvane
