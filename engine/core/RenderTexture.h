#pragma once
#include "engine/core/Texture.h"

namespace eng {

/// A texture cameras draw into (previews, mirrors). It has no pixels on the CPU: the renderer
/// owns the GPU image and can read it back (`IRenderer::ReadTexture`). Headless it is only a
/// size, which is what camera maths needs.
class RenderTexture final : public Texture {
public:
    /// [Limit: w, h >= 1]
    RenderTexture(int w, int h, std::string name = "RenderTexture");
    /// Changes the size; the renderer rebuilds its image.
    void Resize(int w, int h);
};

}  // namespace eng
