/*
 * Watches the current procedure at each frame's end and takes a sample on arrival at the menu.
 * Count walks the scene trees for live and pooled slots, then derives the assets from the global
 * handle count.
 */
#include "app/StageSampler.h"

#include <cmath>
#include <fstream>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/core/GameEntry.h"
#include "game/flow/ProcedureMenu.h"

namespace korvane_app {

namespace {

// An object with three components adds four slots. Children are visited under inactive parents
// too, where they count as pooled.
void CountTree(const eng::GameObject& object, StageSampler::Sample& sample) {
    // The object and each of its components (the Transform among them) hold a handle slot.
    const long slots = 1 + static_cast<long>(object.Components().size());
    (object.ActiveInHierarchy() ? sample.liveObjects : sample.pooledObjects) += slots;
    for (int i = 0, n = object.ChildCount(); i < n; ++i) CountTree(*object.GetChildObject(i), sample);
}

}  // namespace

void StageSampler::EndFrame(eng::World& world) {
    const fw::ProcedureComponent* procedures = Korvane::GameEntry::Procedure();
    const bool atMenu = procedures && dynamic_cast<const Korvane::ProcedureMenu*>(procedures->CurrentProcedure());
    // Only the change into the menu samples, so a stay of 100 frames there adds one entry.
    if (atMenu && !m_atMenu) m_samples.push_back(Count(world));
    m_atMenu = atMenu;
}

StageSampler::Sample StageSampler::Count(const eng::World& world) {
    Sample sample;
    for (const auto& scene : world.Scenes())
        for (const eng::GameObject* root : scene->Roots()) CountTree(*root, sample);
    // What the scenes do not account for: 500 handles with 120 live and 80 pooled leave 300.
    sample.assetObjects = static_cast<long>(eng::HandleTable::Instance().LiveCount()) - sample.liveObjects - sample.pooledObjects;
    sample.rssMb = ResidentMb();
    return sample;
}

double StageSampler::ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields of statm are total and resident size, both in pages, so the first is
    // read only to reach the second.
    if (!(statm >> pages >> resident)) return 0;
    // 25600 pages of 4096 bytes make 100 MiB.
    const double mb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    return std::round(mb * 10.0) / 10.0;
}

}  // namespace korvane_app
