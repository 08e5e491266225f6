/*
 * Appends each played type to a list, dropping the pattern's numbers.
 */
#include "packages/haptics/RecordingHaptics.h"

namespace pkg {

void RecordingHaptics::Play(HapticType type, const HapticPattern&) { m_played.push_back(type); }

}  // namespace pkg
