#include "app/PreloadWatch.h"

#include <cstdio>

#include "engine/app/Engine.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedurePreload.h"

namespace korvane_app {

void PreloadWatch::EndFrame(eng::World&) {
    if (m_failed || !Korvane::GameEntry::Procedure) return;
    const auto* preload = dynamic_cast<const Korvane::ProcedurePreload*>(Korvane::GameEntry::Procedure->CurrentProcedure());
    if (!preload || !preload->HasFailed()) return;
    m_failed = true;
    m_failures = preload->Failures();
    if (m_stopOnFailure) {
        m_engine.RequestQuit();
        return;
    }
    std::fputs("korvane: preloading failed and the game cannot go on:\n", stderr);
    for (const std::string& line : m_failures) std::fprintf(stderr, "  %s\n", line.c_str());
}

}  // namespace korvane_app
