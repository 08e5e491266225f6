#pragma once
// The game's sound rules: every game sound, UI sound and music track is played from a row of
// its table, and group mute and volume choices are kept in the settings store.
//
// How this works: a play call looks the id up in its table ("Sound", "UISound", "Music" or
// "DestructibleObjectSound", through the data-table manager in fw::Registry), builds the
// asset name and the play parameters from the row and hands them to the sound manager, which
// answers with the sound's serial id. A missing row logs a warning and plays nothing. Music
// is one track at a time: a new track first fades the playing one out over one second and
// then fades in over one second; the serial id of the playing track is kept here. `Mute` and
// `SetVolume` change a group and write "Setting.<group>Muted" / "Setting.<group>Volume",
// saving the store at once so the choice survives a crash right after.
//
// A null sound manager (an absent registry slot) logs a warning and does nothing. Main thread only.

#include <optional>
#include <string_view>

#include "engine/core/Vector3.h"
#include "framework/base/Referenceable.h"

namespace fw {
class EntityLogic;
class SoundComponent;
}  // namespace fw

namespace Korvane {

class SoundExtension {
public:
    // Sound group names (configured on the launch scene's sound manager).
    static constexpr std::string_view MusicGroup = "Music";
    static constexpr std::string_view SoundGroup = "Sound";
    static constexpr std::string_view UISoundGroup = "UISound";
    static constexpr std::string_view WoodBrokenGroup = "WoodBroken";

    /// Clip load priorities (higher loads first).
    static constexpr int MusicAssetPriority = 20;
    static constexpr int SoundAssetPriority = 30;
    static constexpr int UISoundAssetPriority = 30;
    /// Music play priority within its group.
    static constexpr int MusicPriority = 64;
    /// [Units: real seconds] music fade-in of a new track and fade-out of the old one.
    static constexpr float FadeVolumeDuration = 1.f;

    /// Plays row `soundId` of "Sound" in group "Sound" with the row's priority, loop, volume,
    /// spatial blend and max distance, following `bindingEntity` when given. Nothing (and the
    /// warning "Can not load sound '<id>' from data table.") when the row is missing.
    static std::optional<int> PlaySound(fw::SoundComponent* sound, int soundId, fw::EntityLogic* bindingEntity = nullptr,
                                        fw::UserData userData = {});
    /// Plays row `uiSoundId` of "UISound" in group "UISound": the row's priority and volume,
    /// no loop, flat. Nothing (warning "Can not load UI sound '<id>' from data table.") when missing.
    static std::optional<int> PlayUISound(fw::SoundComponent* sound, int uiSoundId, fw::UserData userData = {});
    /// As PlaySound with table "DestructibleObjectSound" and group "WoodBroken".
    static std::optional<int> PlayWoodBorkenSound(fw::SoundComponent* sound, int soundId,
                                                  fw::EntityLogic* bindingEntity = nullptr, fw::UserData userData = {});
    /// The same, played at `worldPosition` instead of following an entity.
    static std::optional<int> PlayWoodBorkenSound(fw::SoundComponent* sound, int soundId, eng::Vector3 worldPosition,
                                                  fw::UserData userData = {});
    /// Stops the playing music, then plays row `musicId` of "Music" in group "Music" (looping,
    /// priority 64, volume 1, fading in) and keeps its serial id. A missing row leaves no music
    /// (warning "Can not load music '<id>' from data table.").
    static std::optional<int> PlayMusic(fw::SoundComponent* sound, int musicId, fw::UserData userData = {});
    /// Fades the playing music out over one second and forgets it; nothing when none plays.
    static void StopMusic(fw::SoundComponent* sound);
    /// Serial id of the current world's playing music track; empty when none.
    static std::optional<int> PlayingMusicSerialId();

    /// The group's mute flag; true (with a warning) for an empty or unknown group name.
    static bool IsMuted(const fw::SoundComponent* sound, std::string_view groupName);
    /// The group's volume, 0 to 1; 0 (with a warning) for an empty or unknown group name.
    static float GetVolume(const fw::SoundComponent* sound, std::string_view groupName);
    /// Sets the group's mute and stores it as "Setting.<group>Muted", saved at once. An empty or
    /// unknown group name only warns.
    static void Mute(fw::SoundComponent* sound, std::string_view groupName, bool mute);
    /// [volume 0 to 1] Sets the group's volume and stores it as "Setting.<group>Volume", saved at
    /// once. An empty or unknown group name only warns.
    static void SetVolume(fw::SoundComponent* sound, std::string_view groupName, float volume);

    /// The launch step: "Music", "Sound" and "UISound" take their stored mute flags (default
    /// false) and volumes (default 0.3 for music, 1 otherwise) through Mute and SetVolume.
    static void ApplySoundSettings(fw::SoundComponent* sound);
};

}  // namespace Korvane
