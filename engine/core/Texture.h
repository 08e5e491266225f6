#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace eng {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

/// Something a material can sample: an image (Texture2D) or a camera target (RenderTexture).
/// The pixel store lives with the subclass; the renderer keeps the GPU copy and re-uploads it
/// when `Version` changes.
class Texture : public Asset {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    /// Bumped by every change the GPU copy must follow.
    uint32_t Version() const { return m_version; }

protected:
    Texture(std::string name, int w, int h) : Asset(std::move(name)), m_width(w), m_height(h) {}
    void SetSize(int w, int h) {
        m_width = w;
        m_height = h;
        ++m_version;
    }
    void Touch() { ++m_version; }

private:
    int m_width = 0;
    int m_height = 0;
    uint32_t m_version = 1;
};

}  // namespace eng
