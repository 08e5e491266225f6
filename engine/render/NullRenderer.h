#pragma once
#include "engine/render/IRenderer.h"

namespace eng {

/// The headless renderer: counts frames and live cameras and draws nothing. Everything the
/// game reads (cameras, meshes, materials, particles) lives in engine/core and works without it.
class NullRenderer final : public IRenderer {
public:
    void Render(World& world) override;
    const RenderStats& Stats() const override { return m_stats; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool ReadTexture(const RenderTexture&, std::vector<uint8_t>&) override { return false; }

private:
    RenderStats m_stats;
};

}  // namespace eng
