#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class AssetCache;
class LoadReport;
class Scene;
class World;

/// Loads *.scene.json files into new scenes of a world. A load creates every object inactive,
/// reads fields and resolves references once all objects exist, applies nested templates and
/// their overrides, then activates the scene: Awake then OnEnable run for each active object in
/// document order (parents before children). Start waits for the world's next frame. The
/// parsed document stays in the asset cache (a SceneDocument), so loading the same scene
/// again reads and parses nothing.
class SceneLoader {
public:
    static constexpr std::string_view Extension = ".scene.json";

    SceneLoader(World& world, AssetCache& assets) : m_world(world), m_assets(assets) {}

    /// The new, activated scene, named by the file's "name" (else the file name without its
    /// extension). Null when the file cannot be read or parsed or is not a "scene/1" document;
    /// other problems are reported and skipped. With `makeActive` new objects created later
    /// (and during Awake) go to this scene.
    Scene* Load(std::string_view name, LoadReport* report = nullptr, bool makeActive = true);
    /// Destroys the scene and its objects now (OnDisable and OnDestroy run).
    void Unload(Scene& scene);
    /// The scene as a "scene/1" document (the same field descriptions as loading).
    static nlohmann::json Save(const Scene& scene, LoadReport* report = nullptr);

private:
    World& m_world;
    AssetCache& m_assets;
};

}  // namespace eng
