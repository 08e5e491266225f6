#pragma once

namespace fw {

/// How one sound plays.
struct PlaySoundParams {
    /// Importance within its group: higher wins an agent from lower (64 for music).
    int Priority = 0;
    bool Loop = false;
    /// [0, 1] multiplied by the group's volume.
    float VolumeInGroup = 1.f;
    /// [0 2D, 1 3D]
    float SpatialBlend = 0.f;
    /// [Units: world units] [Limit: > 0] silent from here on when 3D.
    float MaxDistance = 100.f;
    /// [Units: real seconds] rise from silence; 0 starts at full level.
    float FadeInSeconds = 0.f;
    /// [0.1, 3] playback rate.
    float Pitch = 1.f;
    /// Silences this sound even when its group is not muted.
    bool MuteInSoundGroup = false;
};

}  // namespace fw
