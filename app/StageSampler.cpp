#include "app/StageSampler.h"

#include <cmath>
#include <fstream>

#include <unistd.h>

#include "engine/core/HandleTable.h"
#include "game/core/StageLog.h"

namespace korvane_app {

void StageSampler::EndFrame(eng::World& world) {
    const std::size_t results = Korvane::StageLog::Of(world).Results().size();
    while (m_samples.size() < results)
        m_samples.push_back({static_cast<long>(eng::HandleTable::Instance().LiveCount()), ResidentMb()});
}

double StageSampler::ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    const double mb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    return std::round(mb * 10.0) / 10.0;
}

}  // namespace korvane_app
