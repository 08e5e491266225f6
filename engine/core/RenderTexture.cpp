/*
 * Sets up and resizes a render target, raising each side to at least 1: 0x512 becomes 1x512.
 */
#include "engine/core/RenderTexture.h"

#include <algorithm>

namespace eng {

RenderTexture::RenderTexture(int w, int h, std::string name) : Texture(std::move(name), std::max(1, w), std::max(1, h)) {
    wrap = TextureWrap::Clamp;
}

void RenderTexture::Resize(int w, int h) { SetSize(std::max(1, w), std::max(1, h)); }

}  // namespace eng
