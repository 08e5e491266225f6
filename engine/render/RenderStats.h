#pragma once

namespace eng {

/// What the last frame drew (reset at the start of each frame).
struct RenderStats {
    int frames = 0;         ///< frames rendered since the renderer was made
    int cameras = 0;        ///< cameras drawn this frame
    int drawCalls = 0;      ///< GL draw calls this frame (shadow pass included)
    int renderers = 0;      ///< renderers that passed culling, summed over cameras
    int instances = 0;      ///< mesh instances drawn in the main passes
    int particles = 0;      ///< particles drawn
    int uiBatches = 0;      ///< canvas UI batches drawn (one draw call each)
};

}  // namespace eng
