// Any bytes as a material (*.mat.json), a mesh (*.mesh.json) and an image (texture and sprite),
// through the render asset loaders, which need no GL context: refused with a reason, or a
// usable asset (a mesh that loads has valid indices and finite bounds).
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/ui/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    static const std::string png = eng::PngImage::Encode(eng::Texture2D(4, 4));
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::MemoryAssetSource source;
    source.Add("Materials/Fuzz.mat.json", bytes);
    source.Add("Meshes/Fuzz.mesh.json", bytes);
    source.Add("Textures/Fuzz.png", bytes);
    source.Add("Textures/Grass.png", png);  // a texture a material may name
    eng::AssetCache assets(source);
    eng::RegisterRenderAssetLoaders(assets);

    eng::LoadReport report;
    report.SetLogging(false);
    (void)assets.LoadNow<eng::Material>("Materials/Fuzz.mat.json", &report);
    if (const auto* mesh = assets.LoadNow<eng::Mesh>("Meshes/Fuzz.mesh.json", &report))
        if (!mesh->Validate()) __builtin_trap();
    if (const auto* texture = assets.LoadNow<eng::Texture2D>("Textures/Fuzz.png", &report))
        if (texture->Width() <= 0 || texture->Height() <= 0) __builtin_trap();
    (void)assets.LoadNow<eng::Sprite>("Textures/Fuzz.png", &report);
    return 0;
}
