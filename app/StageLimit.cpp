/*
 * Compares the count of logged results with the limit after each frame; a limit of zero is met at
 * once.
 */
#include "app/StageLimit.h"

#include "engine/app/Engine.h"
#include "game/core/StageLog.h"

namespace korvane_app {

void StageLimit::EndFrame(eng::World& world) {
    if (static_cast<int>(Korvane::StageLog::Of(world).Results().size()) >= m_stages) m_engine.RequestQuit();
}

}  // namespace korvane_app
