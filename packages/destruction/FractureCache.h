#pragma once
// The broken form of each model, made once per world and shared by every prop showing it.
//
// How this works: the first prop of a model to break asks for its pieces; the cache gathers the
// model's triangles in model space (each node's pose applied), splits them (Fracture) and keeps
// the chunk meshes, which every debris piece of that model then draws. An entry is keyed by the
// model's instance id (never reused), the piece count and the seed; the meshes live as long as
// the world. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class Model;
}

namespace pkg {

class FractureCache {
public:
    struct Piece {
        std::unique_ptr<eng::Mesh> mesh;  ///< vertices relative to `centroid`
        eng::Vector3 centroid;            ///< in model space
        float volume = 0.f;
    };
    struct Pieces {
        std::vector<Piece> pieces;
        float volume = 0.f;               ///< of all pieces together
        eng::Ref<eng::Material> material; ///< of the model's most used part; empty: default
    };

    /// The current world's cache; without a world, a logic error.
    static FractureCache& Current();
    /// The pieces of `model` broken into `cells` chunks with `seed`, made on first call.
    const Pieces& Get(const eng::Model& model, int cells, std::uint32_t seed);
    /// How many models have been broken so far (each once).
    std::size_t Size() const { return m_entries.size(); }

private:
    std::map<std::tuple<std::uint64_t, int, std::uint32_t>, Pieces> m_entries;
};

}  // namespace pkg
