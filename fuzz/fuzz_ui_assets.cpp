// Any bytes as a UI sprite atlas (over a real 64 x 64 texture) and as a font file, through the
// asset loaders the UI registers: refused with a reason, or usable.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/LoadReport.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/PngImage.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    static const std::string texture = eng::PngImage::Encode(eng::Texture2D(64, 64));
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::MemoryAssetSource source;
    source.Add("UI/UIAtlas.png", texture);
    source.Add("UI/Fuzz.atlas.json", bytes);
    source.Add("Fonts/Fuzz.ttf", bytes);
    eng::AssetCache assets(source);
    eng::RegisterUiAssetLoaders(assets);

    eng::LoadReport report;
    report.SetLogging(false);
    if (const auto* atlas = assets.LoadNow<eng::SpriteAtlas>("UI/Fuzz.atlas.json", &report))
        if (const eng::Sprite* sprite = atlas->GetSprite("Money.png")) {
            eng::Vector4 border;
            (void)eng::SpriteAtlas::FindBorder(*sprite, border);
        }
    if (const auto* font = assets.LoadNow<eng::Font>("Fonts/Fuzz.ttf", &report)) {
        (void)font->GlyphIndex(U'A');
        (void)font->MetricsAt(24);
    }
    return 0;
}
