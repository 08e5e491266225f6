/*
 * Builds an untyped list of the typed keys at compile time, so that code can walk them without
 * knowing each value type. It also turns the stored first sign-in text into a number.
 */
#include "game/progress/ProgressKeys.h"

#include <array>
#include <charconv>
#include <string>

#include "framework/log/Log.h"

namespace Korvane {

namespace {

// The two overloads let the list below mix single keys and families; the default value goes into
// the variant alternative of its own type.
template <class T>
constexpr ProgressKeys::Info Of(const SettingKey<T>& key) {
    return {key.name, key.defaultValue, false, key.optional};
}
// A family is listed once, by its prefix and without any id, so `name` is not a complete settings
// key when `family` is set.
template <class T>
constexpr ProgressKeys::Info Of(const SettingKeyFamily<T>& key) {
    return {key.prefix, key.defaultValue, true, false};
}

using K = ProgressKeys;
// The array size follows from the entries, but the entries are kept by hand: a key added to
// ProgressKeys shows up in All() only once it is added here too.
constexpr std::array kAll{
    Of(K::GameStageIndex),       Of(K::GameChapterIndex),     Of(K::GameMapIndex),
    Of(K::PlayerMoney),          Of(K::PlayerDataSaveShield), Of(K::PlayerDataSaveHp),
    Of(K::PlayerDataSaveCarId),  Of(K::PlayerDataSaveWeaponId), Of(K::PlayerEquipCarID),
    Of(K::CarIsAlreadyBought),   Of(K::PlayerFirstSigninTime), Of(K::CurPlayerHpUpLevel),
    Of(K::CurPlayerReloadSpeedUpLevel), Of(K::CurPlayerAtkUpLevel), Of(K::AlreadtGetReward),
    Of(K::FirstPlay),            Of(K::MusicMuted),           Of(K::SoundMuted),
    Of(K::UISoundMuted),         Of(K::MusicVolume),          Of(K::SoundVolume),
    Of(K::UISoundVolume),        Of(K::Language),
};

}  // namespace

std::span<const ProgressKeys::Info> ProgressKeys::All() { return kAll; }

int64_t ProgressKeys::FirstSigninTicks(const fw::SettingComponent* store) {
    const std::string text = Settings::Get(store, PlayerFirstSigninTime);
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    // The whole text must be used up: "12a" parses as 12 but stops at the "a", so it reads as 0. A
    // number too large for 64 bits sets `ec`. The default "-1" parses normally and gives -1
    // without a warning.
    if (ec != std::errc{} || ptr != end || text.empty()) {
        fw::Log::Warning("Setting '{}' holds '{}', which is not a tick count; it reads as 0.",
                         PlayerFirstSigninTime.name, text);
        return 0;
    }
    return ticks;
}

}  // namespace Korvane
