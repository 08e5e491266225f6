#pragma once
// What there is to draw in one world, kept up to date by the components themselves.
//
// Cameras, lights, renderers and render settings add themselves here when they become live and
// leave when they stop being live, so the renderer (or the null renderer headless) walks short
// lists instead of the scene graph, and `Camera::Main` is a scan of a few cameras. The registry
// also holds the world's screen size and advances particle systems in the after-update phase,
// so particles move headless too. It is a world system: the engine adds one at start; a bare
// world gets one the first time a camera, renderer or screen size needs it (do that outside a
// frame, since systems cannot be added while the frame walks them).

#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class RenderSettings;
class World;

class RenderRegistry final : public WorldSystem {
public:
    RenderRegistry() = default;
    RenderRegistry(int screenWidth, int screenHeight) { SetScreenSize(screenWidth, screenHeight); }

    /// The world's registry, added when missing.
    static RenderRegistry& Of(World& world);
    /// The world's registry, or null.
    static RenderRegistry* Find(const World& world);

    int Order() const override { return 50; }
    /// Advances every live particle system by the frame time.
    void AfterUpdate(World& world) override;

    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    /// [Limit: >= 1 each; smaller values are raised to 1]
    void SetScreenSize(int w, int h);

    /// Live cameras and lights, in the order they became live.
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    const std::vector<Light*>& Lights() const { return m_lights; }
    /// Live renderers of every kind (particle systems included), in no particular order.
    const std::vector<Renderer*>& Renderers() const { return m_renderers; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return m_particles; }
    /// The first live render settings component, or null (the renderer then uses defaults).
    const RenderSettings* Settings() const { return m_settings.empty() ? nullptr : m_settings.front(); }

    /// Whether the world's last frame was drawn into pictures: set by the GL renderer, cleared
    /// by the null renderer (and false in a world no renderer has drawn yet). Work that only
    /// feeds the picture, such as view-cone meshes, can skip itself while it is false.
    bool Drawn() const { return m_drawn; }
    void SetDrawn(bool drawn) { m_drawn = drawn; }

    /// A fresh seed for each particle system of this world, in creation order, so particle
    /// runs repeat from run to run without touching the game's random source.
    uint32_t NextParticleSeed() { return 0x9E3779B9u * ++m_particleSeeds; }

    // Called by the components on their live transitions.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);
    void Add(RenderSettings& settings);
    void Remove(RenderSettings& settings);

private:
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<Renderer*> m_renderers;
    std::vector<ParticleSystem*> m_particles;
    std::vector<RenderSettings*> m_settings;
    uint32_t m_particleSeeds = 0;
    bool m_drawn = false;
};

}  // namespace eng
