/*
 * Maps each error code to a fixed text, which the sound component puts into its failure warning.
 */
#include "framework/sound/PlaySoundErrorCode.h"

namespace fw {

std::string_view PlaySoundErrorCodeName(PlaySoundErrorCode code) {
    switch (code) {
        case PlaySoundErrorCode::Unknown: return "Unknown";
        case PlaySoundErrorCode::SoundGroupNotExist: return "SoundGroupNotExist";
        case PlaySoundErrorCode::SoundGroupHasNoAgent: return "SoundGroupHasNoAgent";
        case PlaySoundErrorCode::LoadAssetFailure: return "LoadAssetFailure";
        case PlaySoundErrorCode::IgnoredDueToLowPriority: return "IgnoredDueToLowPriority";
        case PlaySoundErrorCode::BindingEntityGone: return "BindingEntityGone";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it reads the same
    // as Unknown.
    return "Unknown";
}

}  // namespace fw
