#pragma once
#include <string_view>

namespace fw {

/// Why a sound did not play (carried by PlaySoundFailureEventArgs).
enum class PlaySoundErrorCode {
    Unknown = 0,
    SoundGroupNotExist,
    SoundGroupHasNoAgent,
    LoadAssetFailure,
    IgnoredDueToLowPriority,  ///< every agent plays something that matters more
    BindingEntityGone,        ///< the entity to follow was hidden before the clip arrived
};

/// "SoundGroupNotExist", ...
std::string_view PlaySoundErrorCodeName(PlaySoundErrorCode code);

}  // namespace fw
