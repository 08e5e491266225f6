#pragma once
// Drawing a world. The render system calls `Render` in the frame's render phase; the renderer
// draws every live camera in depth order into its own offscreen image of the world's screen
// size (or into the camera's target texture). Windowed drivers then show that image; tests
// and screenshots read it back. The null renderer (headless) draws nothing and reads nothing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace eng {

class RenderTexture;
class World;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(World& world) = 0;
    virtual const RenderStats& Stats() const = 0;
    /// The last frame's screen image: RGBA8, rows top-down. False when there is none.
    [[nodiscard]] virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// The image of a render texture: RGBA8, rows top-down. False when it was never drawn.
    [[nodiscard]] virtual bool ReadTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba) = 0;
    /// The last frame as a PNG file; false with `error` saying why.
    [[nodiscard]] virtual bool SaveScreenshot(const std::filesystem::path& path, std::string& error);
};

}  // namespace eng
