// Any bytes as a scene file: the loader must report, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool once = [] {
        spdlog::set_level(spdlog::level::off);
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        return true;
    }();
    (void)once;
    eng::World world;
    eng::MemoryAssetSource source;
    source.Add("Fuzz.scene.json", std::string(reinterpret_cast<const char*>(data), size));
    // Nested templates may refer to this name too.
    source.Add("Fuzz.tmpl.json", std::string(reinterpret_cast<const char*>(data), size));
    eng::AssetCache assets(source);
    eng::LoadReport report;
    report.SetLogging(false);
    eng::SceneLoader(world, assets).Load("Fuzz.scene.json", &report);
    world.Step(1.f / 60.f);
    return 0;
}
