/*
 * Composites shapes into a float image and turns it into PNG bytes. Pixels stay premultiplied
 * while shapes are laid over or erased, which makes both operations a plain scale or add on all
 * four channels. Encoding first converts to straight 8-bit alpha, dividing the colour back out and
 * bleeding it into the transparent surroundings, then passes that buffer to stb_image_write. The
 * drawing itself is left unchanged, so a canvas can be encoded and then painted further.
 */
#include "tools/spritegen/Canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace korvane_spritegen {

Canvas::Canvas(int w, int h) : m_w(w), m_h(h), m_px(static_cast<std::size_t>(w) * h * 4, 0.f) {}

// x must be in [0, Width()) and y in [0, Height()). Half-transparent white, (0.5, 0.5, 0.5, 0.5),
// over opaque black keeps half of the old pixel and gives (0.5, 0.5, 0.5, 1).
void Canvas::Over(int x, int y, const float rgba[4]) {
    float* p = &m_px[(static_cast<std::size_t>(y) * m_w + x) * 4];
    const float keep = 1.f - rgba[3];
    for (int i = 0; i < 4; ++i) p[i] = rgba[i] + p[i] * keep;
}

void Canvas::Erase(int x, int y, float amount) {
    float* p = &m_px[(static_cast<std::size_t>(y) * m_w + x) * 4];
    // Colour shrinks together with alpha, so the straight colour stays the same: erasing 0.25 of
    // alpha 0.8 leaves 0.6 and the same hue.
    const float keep = 1.f - std::clamp(amount, 0.f, 1.f);
    for (int i = 0; i < 4; ++i) p[i] *= keep;
}

std::vector<unsigned char> Canvas::ToRgba8() const {
    const std::size_t n = static_cast<std::size_t>(m_w) * m_h;
    std::vector<unsigned char> out(n * 4, 0);
    std::vector<bool> known(n, false);
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (std::size_t i = 0; i < n; ++i) {
        const float* p = &m_px[i * 4];
        const unsigned char a = byte(p[3]);
        // Alpha below half a step of 1/255 rounds to 0. Such a pixel counts as unpainted, which
        // also keeps the division below away from zero alpha.
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c) out[i * 4 + c] = byte(p[c] / p[3]);
        out[i * 4 + 3] = a;
        known[i] = true;
    }
    // Spread edge colours a few pixels into the transparent area (alpha stays 0).
    for (int pass = 0; pass < 4; ++pass) {
        // New pixels are marked in a copy, so a pass reads only colours known before it began and
        // grows the border by one pixel. Marking `known` directly would smear colours along the
        // scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * m_w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= m_w || ny >= m_h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * m_w + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += out[j * 4 + c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                // Whole-number mean of the known neighbours, rounded down: 10 and 13 give 11.
                for (int c = 0; c < 3; ++c) out[i * 4 + c] = static_cast<unsigned char>(sum[c] / count);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
    return out;
}

std::string Canvas::EncodePng() const {
    const std::vector<unsigned char> rgba = ToRgba8();
    std::string png;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
    // through `context`.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &png, m_w, m_h, 4, rgba.data(), m_w * 4);
    return png;
}

}  // namespace korvane_spritegen
