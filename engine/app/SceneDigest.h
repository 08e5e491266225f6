#pragma once
#include <cstdint>
#include <string>

namespace eng {

class World;

/// A 64-bit FNV-1a digest of everything a run leaves in its scenes: each object's name, flags,
/// layer, tag, component count and pose (quantised to 1e-4 so float noise in the last bit of a
/// value does not hide behind a real difference), in hierarchy order. Two runs with the same
/// seed and input must produce the same digest.
class SceneDigest {
public:
    static uint64_t Compute(const World& world);
    static std::string ToHex(uint64_t digest);
};

}  // namespace eng
