#pragma once
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// Shows or hides a window part, switching only on a change (each switch re-enables the part's
/// hooks); a missing part is ignored.
inline void SetShown(UIBaseComponent* part, bool shown) {
    if (part && part->GetActive() != shown) part->SetActive(shown);
}

}  // namespace Korvane
