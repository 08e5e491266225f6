/*
 * Turns the registered renderers into ordered draw calls for one camera. Build culls each renderer
 * into an opaque, transparent or shadow entry list, sorts the lists, and then writes the calls.
 * Mesh calls refer to a range of m_instances and dynamic calls to a range of m_vertices, so
 * sorting must come before any data is appended: a call can only cover one unbroken range.
 * Sprites, lines, text and particles are turned into triangles on the CPU, using the camera axes
 * Build stored at its start. FitShadowBox uses none of this state and computes a light's
 * view-projection matrix from its arguments alone.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_easy_font.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Texture2D.h"
#include "engine/core/WorldText.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontEngine.h"

namespace eng {

namespace {

// Six planes (a, b, c, d) with inward normals, from a view-projection matrix (Gribb-Hartmann,
// OpenGL depth range).
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            // Dividing the whole plane by its normal's length makes the plane equation give a true
            // distance, which SphereVisible compares with a radius. A zero-length normal is left
            // as it is, to avoid dividing by zero.
            const float len = raw[i].XYZ().Magnitude();
            planes[i] = len > 0.f ? raw[i] / len : raw[i];
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane. At radius 2, a centre 1.5
    // outside still passes and one 2.5 outside fails. A sphere near a corner may pass although it
    // is out of view, which costs a draw but never hides anything visible.
    bool SphereVisible(Vector3 c, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
        return true;
    }
};

// Returns the length of the longest axis column, so an object scaled by (1, 3, 2) gives 3. The
// square root is taken once, after comparing the squares.
float MaxScale(const Matrix4x4& m) {
    return std::sqrt(std::max({m.GetColumn(0).XYZ().SqrMagnitude(), m.GetColumn(1).XYZ().SqrMagnitude(),
                               m.GetColumn(2).XYZ().SqrMagnitude()}));
}

void ToBytes(Color c, uint8_t out[4]) {
    const auto b = c.ToBytes();
    out[0] = b[0], out[1] = b[1], out[2] = b[2], out[3] = b[3];
}

bool Culled(const Renderer& r, uint32_t mask) {
    const int layer = r.GetGameObject().GetLayer();
    // The range test comes first because shifting by a negative amount, or by 32 or more, is
    // undefined. With mask 5 (bits 0 and 2), layer 2 is drawn and layer 1 is culled.
    return layer < 0 || layer > 31 || (mask & (1u << layer)) == 0;
}

}  // namespace

RenderQueue::RenderQueue() {
    // Scratch for the bitmap font in EmitText: the first 1024 bytes hold the text and the other
    // 64512 hold stb's quads. At 64 bytes a quad that is room for 1008.
    m_textScratch.resize(64 * 1024);
}

// Rebuilds everything for one camera, so the results of the previous call are gone once this
// starts. A null `shadowViewProj` means no shadow casters are collected.
void RenderQueue::Build(const RenderRegistry& registry, const Camera& camera, const Matrix4x4* shadowViewProj) {
    m_opaqueEntries.clear();
    m_transparentEntries.clear();
    m_shadowEntries.clear();
    m_opaque.clear();
    m_transparent.clear();
    m_shadow.clear();
    m_instances.clear();
    m_vertices.clear();
    m_visible = 0;
    m_particleCount = 0;
    m_fonts = &FontEngine::Of(camera.GetGameObject().GetWorld());
    // Makes LabelFont look the font up again in this build, since the font engine belongs to the
    // camera's world and may differ from the last one.
    m_fontsTried = false;

    const Transform& ct = camera.GetTransform();
    m_cameraPosition = ct.GetPosition();
    const Quaternion rot = ct.GetRotation();
    m_cameraRight = rot * Vector3::Right();
    m_cameraUp = rot * Vector3::Up();
    m_cameraForward = rot * Vector3::Forward();
    const Frustum frustum(camera.ViewProjectionMatrix());
    // Built from a default matrix when there is no shadow pass; the test below checks the pointer
    // first, so that frustum is then never consulted.
    const Frustum lightFrustum(shadowViewProj ? *shadowViewProj : Matrix4x4());
    const uint32_t mask = camera.cullingMask;

    for (const Renderer* r : registry.Renderers()) {
        if (Culled(*r, mask)) continue;
        const Material& material = r->DrawMaterial();
        if (r->GetKind() == Renderer::Kind::Mesh) {
            const Mesh* mesh = static_cast<const MeshRenderer*>(r)->GetMesh();
            if (!mesh || mesh->triangles.empty()) continue;
            const Matrix4x4& model = r->GetTransform().LocalToWorldMatrix();
            const Vector3 centre = model.MultiplyPoint3x4(mesh->bounds.center);
            // The box's half diagonal, enlarged by the largest scale, gives a sphere around the
            // mesh that holds for any rotation.
            const float radius = mesh->bounds.extents.Magnitude() * MaxScale(model);
            // Tested before the camera frustum, so an object out of view can still throw its
            // shadow into it. The layer mask has already been applied, so culled layers cast
            // nothing.
            if (shadowViewProj && r->castShadows && !material.IsTransparent() && lightFrustum.SphereVisible(centre, radius))
                m_shadowEntries.push_back({mesh, model});
            if (!frustum.SphereVisible(centre, radius)) continue;
            ++m_visible;
            if (material.IsTransparent())
                m_transparentEntries.push_back({r->sortingOrder + material.renderQueue,
                                                Vector3::Dot(centre - m_cameraPosition, m_cameraForward),
                                                r->CreationSequence(), r, mesh, model});
            else
                m_opaqueEntries.push_back({&material, mesh, r->receiveShadows,
                                           Vector3::Dot(centre - m_cameraPosition, m_cameraForward) + radius, model});
            continue;
        }
        // Sprites, lines and text are not tested against the frustum; they are sorted by their
        // transform's position. Particles are tested and sorted by their world bounds instead.
        Vector3 centre = r->GetTransform().GetPosition();
        if (r->GetKind() == Renderer::Kind::Particles) {
            const auto& ps = static_cast<const ParticleSystem&>(*r);
            if (ps.ParticleCount() == 0) continue;
            const Bounds& b = ps.WorldBounds();
            if (!frustum.SphereVisible(b.center, b.extents.Magnitude())) continue;
            centre = b.center;
        }
        ++m_visible;
        // A null mesh marks the entry as dynamic geometry for AppendTransparent, which then does
        // not read the matrix.
        m_transparentEntries.push_back({r->sortingOrder + material.renderQueue,
                                        Vector3::Dot(centre - m_cameraPosition, m_cameraForward), r->CreationSequence(), r,
                                        nullptr, Matrix4x4()});
    }

    // Opaque: one instanced call per (material, mesh, shadow flag), nearest first.
    std::sort(m_opaqueEntries.begin(), m_opaqueEntries.end(), [](const OpaqueEntry& a, const OpaqueEntry& b) {
        // Comparing pointers has no meaning as a draw order; it just brings equal materials and
        // meshes together so they can share a call. Within a group the nearest entry comes first.
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        return a.farDepth < b.farDepth;
    });
    m_opaqueRuns.clear();
    // Splits the sorted entries into half-open runs of one group each: entries A, A, B give [0, 2)
    // and [2, 3). A run takes the depth of its first entry, which is its nearest.
    for (std::size_t i = 0; i < m_opaqueEntries.size(); ++i) {
        const OpaqueEntry& e = m_opaqueEntries[i];
        OpaqueRun* last = m_opaqueRuns.empty() ? nullptr : &m_opaqueRuns.back();
        const OpaqueEntry* head = last ? &m_opaqueEntries[last->begin] : nullptr;
        if (!head || head->material != e.material || head->mesh != e.mesh || head->receiveShadows != e.receiveShadows)
            m_opaqueRuns.push_back({i, i + 1, e.farDepth});
        else
            last->end = i + 1;
    }
    // Not stable_sort: that allocates a buffer every frame; ties keep their order by start.
    std::sort(m_opaqueRuns.begin(), m_opaqueRuns.end(), [](const OpaqueRun& a, const OpaqueRun& b) {
        // The depth is that of the bounding sphere's far side: a centre 10 ahead with radius 2
        // sorts at 12. Comparing `begin` makes ties come out the same way within a build.
        return a.farDepth != b.farDepth ? a.farDepth < b.farDepth : a.begin < b.begin;
    });
    for (const OpaqueRun& run : m_opaqueRuns) {
        const OpaqueEntry& head = m_opaqueEntries[run.begin];
        DrawItem item;
        item.material = head.material;
        item.mesh = head.mesh;
        item.first = static_cast<uint32_t>(m_instances.size());
        item.count = static_cast<uint32_t>(run.end - run.begin);
        item.receiveShadows = head.receiveShadows;
        m_opaque.push_back(item);
        // The matrices are copied in run order, which makes `first` and `count` describe one
        // unbroken range of m_instances.
        for (std::size_t i = run.begin; i < run.end; ++i) m_instances.push_back(m_opaqueEntries[i].model);
    }

    // Transparent: by order, then far to near.
    std::sort(m_transparentEntries.begin(), m_transparentEntries.end(),
              [](const TransparentEntry& a, const TransparentEntry& b) {
                  // The order is sortingOrder plus the material's renderQueue, and it outranks
                  // depth: 3001 is drawn after 3000 even when it is farther away. The creation
                  // sequence settles equal depths, so overlapping objects do not swap places
                  // between frames.
                  if (a.order != b.order) return a.order < b.order;
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.sequence < b.sequence;
              });
    for (const TransparentEntry& e : m_transparentEntries) AppendTransparent(e);

    // Shadow casters: batched by mesh alone, the material does not matter for depth.
    std::sort(m_shadowEntries.begin(), m_shadowEntries.end(),
              [](const ShadowEntry& a, const ShadowEntry& b) { return a.mesh < b.mesh; });
    for (const ShadowEntry& e : m_shadowEntries) {
        // A new call starts whenever the mesh changes, and its count grows with each matrix
        // appended. The material is left unset.
        if (m_shadow.empty() || m_shadow.back().mesh != e.mesh) {
            DrawItem item;
            item.mesh = e.mesh;
            item.first = static_cast<uint32_t>(m_instances.size());
            m_shadow.push_back(item);
        }
        m_instances.push_back(e.model);
        ++m_shadow.back().count;
    }
}

// Adds one entry in its sorted place, either extending the last call or starting a new one. Meshes
// append a matrix to m_instances; the other kinds append triangles to m_vertices through their
// Emit method. Calls to this must follow the sorted order, because earlier calls are never
// reopened.
void RenderQueue::AppendTransparent(const TransparentEntry& e) {
    const Renderer& r = *e.renderer;
    const Material& material = r.DrawMaterial();
    if (e.mesh) {
        DrawItem* last = m_transparent.empty() ? nullptr : &m_transparent.back();
        // Merge only with the call right before, so back-to-front order holds.
        if (last && last->type == DrawItem::Type::Mesh && last->material == &material && last->mesh == e.mesh &&
            last->first + last->count == m_instances.size()) {
            ++last->count;
        } else {
            DrawItem item;
            item.material = &material;
            item.mesh = e.mesh;
            item.first = static_cast<uint32_t>(m_instances.size());
            item.count = 1;
            item.receiveShadows = r.receiveShadows;
            m_transparent.push_back(item);
        }
        m_instances.push_back(e.model);
        return;
    }
    // The texture has to be known before the vertices are written, since it decides whether this
    // entry can share the previous call. Text without a font stays untextured and uses the bitmap
    // letters.
    const Texture* texture = nullptr;
    if (r.GetKind() == Renderer::Kind::Sprite) {
        const Sprite* sprite = static_cast<const SpriteRenderer&>(r).sprite.Get();
        texture = sprite ? sprite->texture.Get() : nullptr;
    } else if (r.GetKind() == Renderer::Kind::Text && LabelFont()) {
        texture = &m_fonts->Atlas().Texture();
    }
    AppendDynamic(&material, texture);
    switch (r.GetKind()) {
        case Renderer::Kind::Sprite: EmitSprite(r); break;
        case Renderer::Kind::Line: EmitLine(r); break;
        case Renderer::Kind::Text: EmitText(r); break;
        case Renderer::Kind::Particles: EmitParticles(r); break;
        case Renderer::Kind::Mesh: break;
    }
    DrawItem& back = m_transparent.back();
    // Recomputed from the vertex total, so it is right for new and extended calls alike: a call
    // starting at 12 has a count of 12 once the buffer holds 24.
    back.count = static_cast<uint32_t>(m_vertices.size()) - back.first;
    if (back.count == 0) m_transparent.pop_back();  // nothing generated and nothing to merge with
}

// Ensures that the last transparent call is one the next vertices can belong to. It is reused only
// when material and texture match and its range ends where the buffer ends; otherwise an empty
// call is added, whose count AppendTransparent fills in.
void RenderQueue::AppendDynamic(const Material* material, const Texture* texture) {
    if (!m_transparent.empty()) {
        DrawItem& last = m_transparent.back();
        if (last.type == DrawItem::Type::Dynamic && last.material == material && last.texture == texture &&
            last.first + last.count == m_vertices.size())
            return;  // keep appending to the same call
    }
    DrawItem item;
    item.type = DrawItem::Type::Dynamic;
    item.material = material;
    item.texture = texture;
    item.first = static_cast<uint32_t>(m_vertices.size());
    item.receiveShadows = false;
    m_transparent.push_back(item);
}

void RenderQueue::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u0, float v0, float u1, float v1,
                       const uint8_t* rgba) {
    // a bottom-left, b bottom-right, c top-right, d top-left.
    const DynamicVertex va{a.x, a.y, a.z, u0, v0, rgba[0], rgba[1], rgba[2], rgba[3]};
    const DynamicVertex vb{b.x, b.y, b.z, u1, v0, rgba[0], rgba[1], rgba[2], rgba[3]};
    const DynamicVertex vc{c.x, c.y, c.z, u1, v1, rgba[0], rgba[1], rgba[2], rgba[3]};
    const DynamicVertex vd{d.x, d.y, d.z, u0, v1, rgba[0], rgba[1], rgba[2], rgba[3]};
    // Two triangles sharing the diagonal a-c, both wound clockwise when seen with b to the right
    // of a and d above it. The vertices are repeated because these draws use no index buffer here.
    m_vertices.insert(m_vertices.end(), {va, vc, vb, va, vd, vc});
}

// Emits one quad in the object's local plane. Without a sprite it is a 1x1 square centred on the
// object.
void RenderQueue::EmitSprite(const Renderer& r) {
    const auto& s = static_cast<const SpriteRenderer&>(r);
    const Sprite* sprite = s.sprite.Get();
    Vector2 size{1.f, 1.f}, pivot{0.5f, 0.5f};
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    if (sprite) {
        size = sprite->WorldSize();
        pivot = sprite->pivot;
        if (const Texture2D* tex = sprite->texture.Get()) {
            const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
            // The sprite's rectangle is in texture pixels: x 32 and width 64 in a texture 128 wide
            // give u from 0.25 to 0.75.
            u0 = sprite->rect.x / tw, v0 = sprite->rect.y / th;
            u1 = (sprite->rect.x + sprite->rect.width) / tw, v1 = (sprite->rect.y + sprite->rect.height) / th;
        }
    }
    // Swapping texture coordinates mirrors the picture but leaves the quad where it is, so an
    // off-centre pivot does not move the sprite.
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
    const Transform& t = r.GetTransform();
    // Places the pivot at the local origin: width 2 with pivot 0.25 runs from -0.5 to 1.5.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
    uint8_t rgba[4];
    ToBytes(s.color, rgba);
    Quad(t.TransformPoint({x0, y0, 0}), t.TransformPoint({x1, y0, 0}), t.TransformPoint({x1, y1, 0}),
         t.TransformPoint({x0, y1, 0}), u0, v0, u1, v1, rgba);
}

// Emits a separate camera-facing quad per segment. Fewer than two points produce nothing, and
// AppendTransparent then drops the call if it was new.
void RenderQueue::EmitLine(const Renderer& r) {
    const auto& line = static_cast<const LineRenderer&>(r);
    const std::size_t n = line.positions.size();
    if (n < 2) return;
    const Transform& t = r.GetTransform();
    auto point = [&](std::size_t i) {
        // The modulo lets the closing segment of a loop ask for point n and receive point 0.
        const Vector3 p = line.positions[i % n];
        return line.useWorldSpace ? p : t.TransformPoint(p);
    };
    // Four points make three segments, or four when the line is a loop.
    const std::size_t segments = line.loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        // Progress is counted in segments, not length: the second of four always runs from 0.25 to
        // 0.5, however long it is. Width, colour and the u coordinate all follow it.
        const float f0 = static_cast<float>(i) / static_cast<float>(segments);
        const float f1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 a = point(i), b = point(i + 1);
        const Vector3 dir = b - a;
        // The ribbon's side is across both the segment and the view ray, so it faces the camera.
        Vector3 side = Vector3::Cross(dir, (a + b) * 0.5f - m_cameraPosition).Normalized();
        // The cross product vanishes for a segment of no length or one pointing straight at the
        // camera; the camera's up axis then stands in as the side.
        if (side == Vector3::Zero()) side = m_cameraUp;
        // Halved because the ribbon extends by this much to each side of the line.
        const float w0 = math::LerpUnclamped(line.startWidth, line.endWidth, f0) * 0.5f;
        const float w1 = math::LerpUnclamped(line.startWidth, line.endWidth, f1) * 0.5f;
        uint8_t c0[4], c1[4];
        ToBytes(Color::Lerp(line.startColor, line.endColor, f0), c0);
        ToBytes(Color::Lerp(line.startColor, line.endColor, f1), c1);
        const Vector3 p0 = a - side * w0, p1 = b - side * w1, p2 = b + side * w1, p3 = a + side * w0;
        const DynamicVertex v0{p0.x, p0.y, p0.z, f0, 0.f, c0[0], c0[1], c0[2], c0[3]};
        const DynamicVertex v1{p1.x, p1.y, p1.z, f1, 0.f, c1[0], c1[1], c1[2], c1[3]};
        const DynamicVertex v2{p2.x, p2.y, p2.z, f1, 1.f, c1[0], c1[1], c1[2], c1[3]};
        const DynamicVertex v3{p3.x, p3.y, p3.z, f0, 1.f, c0[0], c0[1], c0[2], c0[3]};
        m_vertices.insert(m_vertices.end(), {v0, v1, v2, v0, v2, v3});
    }
}

// Finds the label font on first use in a build and remembers the outcome, including a null result,
// so a world without fonts is not searched again for each label. Builds without text never reach
// the font search.
const Font* RenderQueue::LabelFont() {
    if (!m_fontsTried) {
        m_fontsTried = true;
        FontEngine& fonts = *m_fonts;
        if (fonts.Fallbacks().empty()) fonts.LoadSystemFonts();
        m_labelFont = fonts.DefaultFont();
        if (m_labelFont) {
            const GlyphInfo& h = fonts.Atlas().Get(*m_labelFont, m_labelFont->GlyphIndex(U'H'), kLabelPixels);
            // Capital height is measured on the letter H, because EmitFontText sizes text by its
            // capitals. An empty glyph falls back to 0.7 of the pixel size, which also keeps that
            // division away from zero.
            m_labelCapHeight = h.height > 0 ? static_cast<float>(h.height) : 0.7f * kLabelPixels;
        }
    }
    return m_labelFont;
}

// Prefers the real font and otherwise draws the label with stb's built-in bitmap letters, whose
// quads are built in m_textScratch and then placed in the world.
void RenderQueue::EmitText(const Renderer& r) {
    const auto& label = static_cast<const WorldText&>(r);
    if (label.text.empty()) return;
    if (LabelFont()) {
        EmitFontText(label);
        return;
    }
    // The bitmap font covers printable ASCII; anything else (and over-long text) is cut to fit.
    const std::size_t textRoom = 1024;
    char* text = m_textScratch.data();
    std::size_t len = 0;
    for (char ch : label.text) {
        // Keeps one byte free for the terminator, so at most 1023 characters are drawn.
        if (len + 1 >= textRoom) break;
        const auto u = static_cast<unsigned char>(ch);
        // Works byte by byte, so a character encoded in two bytes shows as two question marks.
        text[len++] = ch == '\n' ? '\n' : (u >= 32 && u < 127 ? ch : '?');
    }
    text[len] = '\0';
    char* vbuf = m_textScratch.data() + textRoom;
    const int vbufSize = static_cast<int>(m_textScratch.size() - textRoom);
    const int quads = stb_easy_font_print(0.f, 0.f, text, nullptr, vbuf, vbufSize);
    const float width = static_cast<float>(stb_easy_font_width(text));
    // Capitals are 7 font units tall.
    const float scale = label.characterSize / 7.f;
    // The width is that of the widest line, and the whole block is shifted by it.
    const float ox = label.anchor == TextAnchor::Center ? -width * 0.5f : (label.anchor == TextAnchor::Right ? -width : 0.f);
    const float oy = 3.5f;  // centre the first line's capitals on the object
    const Transform& t = r.GetTransform();
    const Vector3 origin = t.GetPosition();
    uint8_t rgba[4];
    ToBytes(label.color, rgba);
    auto place = [&](float fx, float fy) {
        // Font y grows downwards and world y upwards, hence the reversed subtraction. With
        // characterSize 0.7 the scale is 0.1, so a capital's top at 0 lands at 0.35 and its bottom
        // at 7 lands at -0.35.
        const float x = (fx + ox) * scale, y = (oy - fy) * scale;
        // A label facing the camera uses only the object's position; its rotation and scale count
        // only in the other case.
        return label.faceCamera ? origin + m_cameraRight * x + m_cameraUp * y : t.TransformPoint({x, y, 0.f});
    };
    // Mirrors the 16-byte vertex stb writes, so the raw buffer can be read through it. The layout
    // must not change.
    struct FontVertex {
        float x, y, z;
        unsigned char c[4];
    };
    const auto* fv = reinterpret_cast<const FontVertex*>(vbuf);
    for (int q = 0; q < quads; ++q) {
        const FontVertex* v = fv + q * 4;
        // stb's quads run top-left, top-right, bottom-right, bottom-left with y down.
        Quad(place(v[3].x, v[3].y), place(v[2].x, v[2].y), place(v[1].x, v[1].y), place(v[0].x, v[0].y), 0.f, 0.f, 0.f,
             0.f, rgba);
    }
}

// Needs a non-null m_labelFont, which EmitText ensures by calling LabelFont first. The text is
// laid out in font pixels and then scaled, so a capital ends up characterSize tall in the world.
void RenderQueue::EmitFontText(const WorldText& label) {
    TextSettings settings;
    settings.font = m_labelFont;
    settings.fontSize = kLabelPixels;
    // With wrapping off the empty layout rectangle does not limit the line length; it only
    // supplies the origin.
    settings.wrap = false;
    settings.alignment = label.anchor == TextAnchor::Center ? RectAlignment::UpperCenter
                         : label.anchor == TextAnchor::Right ? RectAlignment::UpperRight
                                                              : RectAlignment::UpperLeft;
    // Laid out from the object's origin (top of the first line) in font pixels, y up.
    m_textLayout.Layout(*m_fonts, label.text, settings, Rect{});
    const float scale = label.characterSize / m_labelCapHeight;
    // Centre the first line's capitals on the object.
    const float lift = m_labelFont->MetricsAt(kLabelPixels).ascender - m_labelCapHeight * 0.5f;
    const Transform& t = label.GetTransform();
    const Vector3 origin = t.GetPosition();
    uint8_t rgba[4];
    ToBytes(label.color, rgba);
    auto place = [&](float fx, float fy) {
        const float x = fx * scale, y = (fy + lift) * scale;
        return label.faceCamera ? origin + m_cameraRight * x + m_cameraUp * y : t.TransformPoint({x, y, 0.f});
    };
    for (const TextLayout::PlacedGlyph& g : m_textLayout.Glyphs()) {
        const Rect& q = g.quad;
        Quad(place(q.XMin(), q.YMin()), place(q.XMax(), q.YMin()), place(q.XMax(), q.YMax()), place(q.XMin(), q.YMax()),
             g.uv.XMin(), g.uv.YMin(), g.uv.XMax(), g.uv.YMax(), rgba);
    }
}

// Emits one camera-facing square per particle, showing the full texture. Position, size and colour
// come from Evaluate. Particles are not sorted among themselves, as the system was ordered as a
// whole.
void RenderQueue::EmitParticles(const Renderer& r) {
    const auto& ps = static_cast<const ParticleSystem&>(r);
    for (const ParticleSystem::Particle& p : ps.Particles()) {
        Vector3 centre;
        float size;
        Color color;
        ps.Evaluate(p, centre, size, color);
        // Half the size along each camera axis, so adding and subtracting them gives the four
        // corners around the centre.
        const Vector3 hx = m_cameraRight * (size * 0.5f), hy = m_cameraUp * (size * 0.5f);
        uint8_t rgba[4];
        ToBytes(color, rgba);
        Quad(centre - hx - hy, centre + hx - hy, centre + hx + hy, centre - hx + hy, 0.f, 0.f, 1.f, 1.f, rgba);
    }
    m_particleCount += ps.ParticleCount();
}

// Returns an orthographic view-projection for a directional light that covers the first `distance`
// metres of the camera's view.
Matrix4x4 RenderQueue::FitShadowBox(const Camera& camera, Quaternion lightRotation, float distance, int mapSize) {
    const Transform& ct = camera.GetTransform();
    // Held to at least 1 and at most the far clip distance; the inner maximum keeps the upper
    // bound from falling below the lower one.
    const float d = math::Clamp(distance, 1.f, math::Max(1.f, camera.farClip));
    // A sphere around the first `d` metres of the view; its size does not change as the camera
    // turns, which keeps shadow edges still.
    float radius;
    if (camera.orthographic) {
        // In the orthographic case the view's half height is orthographicSize and its half width
        // is that times the aspect, so the radius again reaches a far corner.
        radius = std::sqrt(d * d * 0.25f + camera.orthographicSize * camera.orthographicSize * (1.f + camera.Aspect() * camera.Aspect()));
    } else {
        const float tanHalf = std::tan(camera.fieldOfView * 0.5f * math::Deg2Rad);
        const float farHalfH = d * tanHalf, farHalfW = farHalfH * camera.Aspect();
        // The centre lies d/2 ahead, so this is its distance to a far corner. With a 90 degree
        // field of view, aspect 1 and d 20, it is the root of 100 + 400 + 400, or 30.
        radius = std::sqrt(d * d * 0.25f + farHalfH * farHalfH + farHalfW * farHalfW);
    }
    const Vector3 centre = ct.GetPosition() + ct.Forward() * (d * 0.5f);
    const Quaternion inv = lightRotation.Normalized().Inverse();
    // Snap the centre, in light space, to whole shadow-map texels.
    Vector3 lc = inv * centre;
    // The box is two radii wide. Radius 32 on a 1024 map gives texels of 0.0625, so a centre at
    // 1.30 snaps to 1.25. Moving in whole texels keeps shadow edges from crawling as the camera
    // moves. A map size of zero or less counts as 1, to avoid dividing by zero.
    const float texel = 2.f * radius / static_cast<float>(mapSize > 0 ? mapSize : 1);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Light view: looking along the light, eye well behind the sphere so tall casters count.
    const float back = radius * 3.f;
    // Rotates into light space first, then shifts so that the sphere's centre lies `back` in front
    // of the eye.
    const Matrix4x4 view = Matrix4x4::TRS(-(lc - Vector3{0, 0, back}), Quaternion::Identity(), Vector3::One()) *
                           Matrix4x4::Rotate(inv);
    // With radius 30 the eye is 90 behind the centre and the far plane at 120. The sphere fills
    // depths 60 to 120, leaving the first 60 for casters between it and the light.
    return Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.f, back + radius) * view;
}

}  // namespace eng
