/*
 * Builds what a test needs to load authored templates: registered components, two content folders
 * and a cache that has a loader for each asset kind used here. The constructor does all the
 * registration, so the two query methods rely on it having finished. EntityRows reads the table
 * straight from the content source, while InstantiateEntity goes through the cache; a test can
 * pass a row's asset on to it.
 */
#include "tests/support/AuthoredContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Template.h"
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
    // The parsers work from the text and the name alone, so the cache argument stays unnamed.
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

std::vector<AuthoredContent::EntityRow> AuthoredContent::EntityRows() {
    std::string text, error;
    if (!content.ReadText("Assets/GameMain/Sources/DataTables/Entity.txt", text, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    std::vector<EntityRow> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and lines starting with # carry no row.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // A row starts with a tab, so its first field is empty: "\t7\tnote\tTank" splits into "",
        // "7", "note" and "Tank", giving {7, "Tank"}.
        std::string empty, id, remark, asset;
        std::getline(fields, empty, '\t');
        std::getline(fields, id, '\t');
        std::getline(fields, remark, '\t');
        std::getline(fields, asset, '\t');
        // The second field must start with a number, since std::stoi throws otherwise.
        rows.push_back({std::stoi(id), asset});
    }
    return rows;
}

// Needs a current world. A template that fails to load gives null here and is never instantiated.
eng::GameObject* AuthoredContent::InstantiateEntity(const std::string& asset, eng::LoadReport& report) {
    const auto* tmpl = cache.LoadNow<eng::Template>("Assets/GameMain/Sources/Entities/" + asset + ".tmpl.json", &report);
    return tmpl ? tmpl->Instantiate(nullptr, &report) : nullptr;
}

}  // namespace testsupport
