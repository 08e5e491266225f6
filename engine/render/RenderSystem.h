#pragma once
#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/render/IRenderer.h"

namespace eng {

/// Draws the world in the frame's render phase with the installed renderer: the null
/// renderer until a windowed driver installs a GL one.
class RenderSystem final : public WorldSystem {
public:
    RenderSystem();
    explicit RenderSystem(std::unique_ptr<IRenderer> renderer);
    ~RenderSystem() override;

    int Order() const override { return 100; }
    void Render(World& world) override;

    IRenderer& Renderer() { return *m_renderer; }
    /// Replaces the renderer (null: back to the null renderer).
    void SetRenderer(std::unique_ptr<IRenderer> renderer);

private:
    std::unique_ptr<IRenderer> m_renderer;
};

}  // namespace eng
