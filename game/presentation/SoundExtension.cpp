/*
 * Turns table ids into calls on the sound manager, and group choices into stored settings. Game
 * sounds share PlayGameSound, while UI sounds and music fill in their own parameters because part
 * of these is fixed in code. The state kept here is the music serial id, which lives in the
 * current world's context, is written by PlayMusic and is cleared by StopMusic. ApplySoundSettings
 * sends stored choices through Mute and SetVolume, so the sound groups must exist before it runs.
 */
#include "game/presentation/SoundExtension.h"

#include <string>
#include <variant>

#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityLogic.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRDestructibleObjectSound.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"
#include "game/data/DRUISound.h"

namespace Korvane {

namespace {

// The playing music track of one run, kept by its world.
struct PlayingMusic {
    std::optional<int> serialId;
};

// Hands out the slot itself so that callers can both read and overwrite the id; null means there
// is no current world.
std::optional<int>* MusicSerialId() {
    eng::World* world = eng::World::Current();
    return world ? &world->Context<PlayingMusic>().serialId : nullptr;
}

// The group name fills the placeholder, so "Music" gives "Setting.MusicMuted". Changing a pattern
// or a group name loses touch with choices already saved under the old key.
constexpr std::string_view MutedKey = "Setting.{0}Muted";
constexpr std::string_view VolumeKey = "Setting.{0}Volume";

bool HasSoundManager(const fw::SoundComponent* sound) {
    if (sound) return true;
    fw::Log::Warning("Sound component is invalid.");
    return false;
}

template <class Row>
const Row* FindRow(int id) {
    const fw::DataTableComponent* tables = fw::Registry::Get<fw::DataTableComponent>();
    // Null does not tell a missing row from an absent table or table manager, so the callers'
    // missing-row warning can also mean that the tables are not there yet.
    if (!tables) return nullptr;
    const fw::DataTable<Row>* table = tables->GetDataTable<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Where a sound plays: unbound, following an entity, or at a point.
using Placement = std::variant<fw::EntityLogic*, eng::Vector3>;

// The variant decides which form of the manager's call is used: one takes a point, the other an
// entity. A null entity pointer is a normal value here and gives an unbound sound.
int Play(fw::SoundComponent& sound, std::string asset, std::string_view group, int loadPriority,
         const fw::PlaySoundParams& params, const Placement& placement, fw::UserData userData) {
    if (const auto* position = std::get_if<eng::Vector3>(&placement))
        return sound.PlaySound(std::move(asset), std::string(group), loadPriority, params, *position, std::move(userData));
    fw::EntityLogic* bind = std::get<fw::EntityLogic*>(placement);
    return sound.PlaySound(std::move(asset), std::string(group), loadPriority, params, bind ? bind->GetEntity() : nullptr,
                           std::move(userData));
}

// A row of "Sound" or "DestructibleObjectSound": both have the same columns.
template <class Row>
std::optional<int> PlayGameSound(fw::SoundComponent* sound, int soundId, std::string_view group,
                                 const Placement& placement, fw::UserData userData) {
    // Checked before the lookup, since Play takes the manager by reference and must not be given a
    // null one.
    if (!HasSoundManager(sound)) return std::nullopt;
    const Row* row = FindRow<Row>(soundId);
    if (!row) {
        fw::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    fw::PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = row->Loop();
    params.VolumeInGroup = row->Volume();
    params.SpatialBlend = row->SpatialBlend();
    params.MaxDistance = row->MaxDistance();
    return Play(*sound, AssetUtility::GetSoundAsset(row->AssetName()), group, SoundExtension::SoundAssetPriority, params,
                placement, std::move(userData));
}

// The group named `groupName`, or null after the warning the sound rules give.
fw::SoundGroup* FindGroup(const fw::SoundComponent* sound, std::string_view groupName) {
    // Each failure logs its own warning before returning null, so callers need only test the
    // result and choose their fallback.
    if (!HasSoundManager(sound)) return nullptr;
    if (groupName.empty()) {
        fw::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    fw::SoundGroup* group = sound->GetSoundGroup(groupName);
    if (!group) fw::Log::Warning("Sound group '{0}' is invalid.", groupName);
    return group;
}

// Callers change the live group before asking for the store, so a missing store loses only the
// saved choice, not the change itself.
fw::SettingComponent* Settings() {
    fw::SettingComponent* settings = fw::Registry::Get<fw::SettingComponent>();
    if (!settings) fw::Log::Warning("Setting component is invalid: the sound choice is not stored.");
    return settings;
}

}  // namespace

std::optional<int> SoundExtension::PlaySound(fw::SoundComponent* sound, int soundId, fw::EntityLogic* bindingEntity,
                                             fw::UserData userData) {
    return PlayGameSound<DRSound>(sound, soundId, SoundGroup, bindingEntity, std::move(userData));
}

std::optional<int> SoundExtension::PlayWoodBorkenSound(fw::SoundComponent* sound, int soundId,
                                                       fw::EntityLogic* bindingEntity, fw::UserData userData) {
    return PlayGameSound<DRDestructibleObjectSound>(sound, soundId, WoodBrokenGroup, bindingEntity, std::move(userData));
}

std::optional<int> SoundExtension::PlayWoodBorkenSound(fw::SoundComponent* sound, int soundId,
                                                       eng::Vector3 worldPosition, fw::UserData userData) {
    return PlayGameSound<DRDestructibleObjectSound>(sound, soundId, WoodBrokenGroup, worldPosition, std::move(userData));
}

std::optional<int> SoundExtension::PlayUISound(fw::SoundComponent* sound, int uiSoundId, fw::UserData userData) {
    if (!HasSoundManager(sound)) return std::nullopt;
    const DRUISound* row = FindRow<DRUISound>(uiSoundId);
    if (!row) {
        fw::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
        return std::nullopt;
    }
    fw::PlaySoundParams params;
    params.Priority = row->Priority();
    // Loop and blend are fixed rather than read from the row, so no table entry can make a UI
    // sound repeat or take a position.
    params.Loop = false;
    params.VolumeInGroup = row->Volume();
    params.SpatialBlend = 0.f;
    return sound->PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), std::string(UISoundGroup),
                            UISoundAssetPriority, params, std::move(userData));
}

std::optional<int> SoundExtension::PlayMusic(fw::SoundComponent* sound, int musicId, fw::UserData userData) {
    if (!HasSoundManager(sound)) return std::nullopt;
    // Must come before the new id is stored, or the old track's id would be overwritten and
    // StopMusic could no longer reach it. Coming before the lookup, it also ends the old music
    // when the new id has no row. Nothing waits for the fade-out: the new track is requested in
    // this same call.
    StopMusic(sound);
    const DRMusic* row = FindRow<DRMusic>(musicId);
    if (!row) {
        fw::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    fw::PlaySoundParams params;
    params.Priority = MusicPriority;
    params.Loop = true;
    params.VolumeInGroup = 1.f;
    params.FadeInSeconds = FadeVolumeDuration;
    params.SpatialBlend = 0.f;
    const std::optional<int> serialId = sound->PlaySound(AssetUtility::GetMusicAsset(row->AssetName()),
                                                         std::string(MusicGroup), MusicAssetPriority, params,
                                                         std::move(userData));
    // Without a current world the track is still requested, but only the returned id identifies it
    // afterwards.
    if (std::optional<int>* kept = MusicSerialId()) *kept = serialId;
    return serialId;
}

void SoundExtension::StopMusic(fw::SoundComponent* sound) {
    std::optional<int>* kept = MusicSerialId();
    // The manager is tested last, so its warning appears only when there is music to stop, and a
    // null manager leaves the stored id in place for a later call.
    if (!kept || !*kept || !HasSoundManager(sound)) return;
    sound->StopSound(**kept, FadeVolumeDuration);
    kept->reset();
}

std::optional<int> SoundExtension::PlayingMusicSerialId() {
    const eng::World* world = eng::World::Current();
    // FindContext may give null, which is read as no music, so a query works before any track has
    // been played in this world.
    const PlayingMusic* music = world ? world->FindContext<PlayingMusic>() : nullptr;
    return music ? music->serialId : std::nullopt;
}

bool SoundExtension::IsMuted(const fw::SoundComponent* sound, std::string_view groupName) {
    const fw::SoundGroup* group = FindGroup(sound, groupName);
    // The fallback agrees with the 0 from GetVolume: a group that cannot be found reads as silent
    // in both.
    return group ? group->GetMute() : true;
}

float SoundExtension::GetVolume(const fw::SoundComponent* sound, std::string_view groupName) {
    const fw::SoundGroup* group = FindGroup(sound, groupName);
    return group ? group->GetVolume() : 0.f;
}

void SoundExtension::Mute(fw::SoundComponent* sound, std::string_view groupName, bool mute) {
    fw::SoundGroup* group = FindGroup(sound, groupName);
    if (!group) return;
    // An unknown group has already returned, so no setting is written under a name that has no
    // group.
    group->SetMute(mute);
    if (fw::SettingComponent* settings = Settings()) {
        settings->SetBool(fw::Log::Format(MutedKey, groupName), mute);
        settings->Save();
    }
}

void SoundExtension::SetVolume(fw::SoundComponent* sound, std::string_view groupName, float volume) {
    fw::SoundGroup* group = FindGroup(sound, groupName);
    if (!group) return;
    // The value is applied and stored as given, with no clamp, so the caller must keep it in
    // range.
    group->SetVolume(volume);
    if (fw::SettingComponent* settings = Settings()) {
        settings->SetFloat(fw::Log::Format(VolumeKey, groupName), volume);
        settings->Save();
    }
}

void SoundExtension::ApplySoundSettings(fw::SoundComponent* sound) {
    struct GroupDefault {
        std::string_view group;
        float volume;
    };
    // Only the groups listed here are restored at launch; one left out, such as WoodBroken, keeps
    // what the sound manager has set.
    static constexpr GroupDefault defaults[] = {{MusicGroup, 0.3f}, {SoundGroup, 1.f}, {UISoundGroup, 1.f}};
    const fw::SettingComponent* settings = fw::Registry::Get<fw::SettingComponent>();
    for (const GroupDefault& d : defaults) {
        const bool muted = settings ? settings->GetBool(fw::Log::Format(MutedKey, d.group), false) : false;
        // Without a store the defaults still reach the groups, but Mute and SetVolume each warn,
        // so three known groups log six warnings.
        const float volume = settings ? settings->GetFloat(fw::Log::Format(VolumeKey, d.group), d.volume) : d.volume;
        // These calls also write the values back, so a default becomes a stored choice on the
        // first launch. Changing 0.3 above later has no effect where 0.3 is already saved.
        Mute(sound, d.group, muted);
        SetVolume(sound, d.group, volume);
    }
}

}  // namespace Korvane
