// Any bytes as ProjectSettings.json: bad values are reported and keep their defaults.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    eng::MemoryAssetSource source;
    // The input is the only file in the source, stored under the name Load looks for.
    source.Add(std::string(eng::ProjectSettings::FileName), std::string(reinterpret_cast<const char*>(data), size));
    eng::LoadReport report;
    report.SetLogging(false);
    eng::World world;
    // Apply follows whatever Load reported, so settings that fell back to defaults reach the world
    // as well.
    eng::ProjectSettings::Load(source, report).Apply(world);
    return 0;
}
