// Any bytes as a glTF model, text and binary, with a side buffer and image it may name: refused
// with a reason, or a usable model (every mesh valid, every part and child index in range).
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/Model.h"
#include "engine/assets/ModelAssets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"

namespace {

void Check(const eng::Model* model) {
    if (!model) return;
    const int nodes = static_cast<int>(model->nodes.size());
    for (const auto& mesh : model->meshes)
        if (!mesh->Validate()) __builtin_trap();
    for (const auto& node : model->nodes) {
        for (const auto& part : node.parts)
            if (part.mesh < 0 || part.mesh >= static_cast<int>(model->meshes.size())) __builtin_trap();
        for (int child : node.children)
            if (child < 0 || child >= nodes) __builtin_trap();
    }
    for (int root : model->roots)
        if (root < 0 || root >= nodes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::MemoryAssetSource source;
    source.Add("Models/Fuzz.gltf", bytes);
    source.Add("Models/Fuzz.glb", "glTF" + bytes);
    source.Add("Models/Fuzz.bin", bytes);
    source.Add("Models/Fuzz.png", bytes);
    eng::AssetCache assets(source);
    eng::RegisterModelAssets(eng::ComponentRegistry::Instance(), assets);
    eng::LoadReport report;
    report.SetLogging(false);
    Check(assets.LoadNow<eng::Model>("Models/Fuzz.gltf", &report));
    Check(assets.LoadNow<eng::Model>("Models/Fuzz.glb", &report));
    return 0;
}
