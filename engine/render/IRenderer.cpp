/*
 * Builds the default screenshot from ReadPixels and ImageFile::WritePng, so a renderer that
 * supplies pixels needs no PNG code.
 */
#include "engine/render/IRenderer.h"

#include "engine/render/ImageFile.h"

namespace eng {

bool IRenderer::SaveScreenshot(const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        error = "no frame has been drawn (the null renderer draws nothing)";
        return false;
    }
    return ImageFile::WritePng(path, w, h, rgba, error);
}

}  // namespace eng
