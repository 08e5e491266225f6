/*
 * Builds a scene from a cached document, making the target world current and the new scene active
 * while the objects are created and woken.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetName.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

Scene* SceneLoader::Load(std::string_view name, LoadReport* report, bool makeActive) {
    LoadReport local;
    LoadReport& out = report ? *report : local;
    const std::string file(name);
    const SceneDocument* parsed = m_assets.LoadPinnedCurrent<SceneDocument>(name, out);
    // Returns before a scene is created or the current world is changed.
    if (!parsed) return nullptr;
    const nlohmann::json& document = parsed->Document();
    ReadContext ctx(file, out, &m_assets);

    std::string sceneName(AssetName::FileName(name));
    // Turns "intro.scene.json" into "intro"; this stays the name if the file gives none or one
    // that is not a string.
    if (sceneName.ends_with(Extension)) sceneName.resize(sceneName.size() - Extension.size());
    if (auto it = document.find("name"); it != document.end()) {
        ReadContext::PathScope scope(ctx, "name");
        if (it->is_string())
            sceneName = it->get<std::string>();
        else
            ctx.Error("expected a string, got " + it->dump());
    }

    // Objects are created in the world's active scene; the new scene stands in while loading.
    World* previousWorld = World::Current();
    m_world.MakeCurrent();
    Scene* previousActive = m_world.ActiveScene();
    Scene& scene = m_world.CreateScene(sceneName, file);
    m_world.SetActiveScene(scene);
    ObjectSerializer::Instantiate(document, ctx, nullptr);
    // Runs while the new scene is still active, so objects made during Awake land here even when
    // `makeActive` is false.
    scene.Activate();
    // With no earlier active scene to return to, the new one stays active whatever `makeActive`
    // says.
    if (!makeActive && previousActive) m_world.SetActiveScene(*previousActive);
    if (previousWorld && previousWorld != &m_world) previousWorld->MakeCurrent();
    return &scene;
}

void SceneLoader::Unload(Scene& scene) { m_world.UnloadScene(scene); }

nlohmann::json SceneLoader::Save(const Scene& scene, LoadReport* report) {
    return ObjectSerializer::WriteScene(scene, report);
}

}  // namespace eng
