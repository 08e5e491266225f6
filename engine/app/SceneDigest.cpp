/*
 * Folds the scenes of a world into one 64-bit hash, scene by scene and depth first from each root
 * object. Everything feeds a single running hash, so adding, removing or reordering a field
 * changes the digests.
 */
#include "engine/app/SceneDigest.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

namespace {

class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // FNV-1a order: XOR the byte in first, then multiply by the prime.
        for (std::size_t i = 0; i < size; ++i) m_hash = (m_hash ^ p[i]) * 1099511628211ull;
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // The length goes first so that "ab" then "c" differs from "a" then "bc".
    void Text(const std::string& s) {
        Int(static_cast<int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    // Rounds to steps of 1e-4: 1.00004 and 1.0 both become 10000.
    void Float(float v) { Int(std::llround(static_cast<double>(v) * 1e4)); }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

void HashObject(const GameObject& go, Fnv& h) {
    h.Text(go.GetName());
    h.Text(go.GetTag());
    h.Int(go.GetLayer());
    h.Int(go.ActiveSelf());
    h.Int(static_cast<int64_t>(go.Components().size()));
    const Transform& t = go.GetTransform();
    const Vector3 p = t.GetLocalPosition();
    const Quaternion q = t.GetLocalRotation();
    const Vector3 s = t.GetLocalScale();
    // q and -q are one rotation; pick the sign with w >= 0.
    const float sign = q.w < 0.f ? -1.f : 1.f;
    for (float v : {p.x, p.y, p.z, q.x * sign, q.y * sign, q.z * sign, q.w * sign, s.x, s.y, s.z}) h.Float(v);
    // The child count separates tree shapes: a grandchild and a second child would otherwise feed
    // the same sequence.
    h.Int(t.ChildCount());
    for (int i = 0; i < t.ChildCount(); ++i) HashObject(t.GetChild(i)->GetGameObject(), h);
}

}  // namespace

uint64_t SceneDigest::Compute(const World& world) {
    Fnv h;
    for (const auto& scene : world.Scenes()) {
        h.Text(scene->GetName());
        for (GameObject* root : scene->Roots()) HashObject(*root, h);
    }
    return h.Value();
}

// Padded with zeros to 16 digits, so 255 ends in ff after fourteen zeros.
std::string SceneDigest::ToHex(uint64_t digest) { return fmt::format("{:016x}", digest); }

}  // namespace eng
