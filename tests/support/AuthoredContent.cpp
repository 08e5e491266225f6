#include "tests/support/AuthoredContent.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/ModelAssets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/render/RenderAssetLoaders.h"
#include "tests/support/GameComponents.h"

namespace testsupport {

AuthoredContent::AuthoredContent() {
    GameComponents::Register();
    content.AddFolder(KORVANE_SOURCE_CONTENT_DIR);
    content.AddFolder(KORVANE_GENERATED_CONTENT_DIR);
    eng::RegisterRenderAssetLoaders(cache);
    eng::RegisterModelAssets(eng::ComponentRegistry::Instance(), cache);
    cache.RegisterLoader<eng::AnimatorController>([](const std::string& name, std::string_view text,
                                                     eng::AssetCache&,
                                                     eng::LoadReport& r) -> std::unique_ptr<eng::Asset> {
        return eng::AnimatorController::Parse(text, name, r);
    });
    cache.RegisterLoader<eng::AnimationClip>([](const std::string& name, std::string_view text, eng::AssetCache&,
                                                eng::LoadReport& r) -> std::unique_ptr<eng::Asset> {
        return eng::AnimationClip::Parse(text, name, r);
    });
}

}  // namespace testsupport
