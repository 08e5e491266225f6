#pragma once
// How the bot keeps out of air-strike bombs, from what the screen shows: a bomb lies on the
// ground with its warning ring, and its blast reaches its splash radius when the fuse runs
// out. A car inside a blast (with a margin for its own length) drives straight out of it,
// away from the bombs weighted by how deep in each blast it stands.

#include <optional>
#include <vector>

#include "engine/core/Vector3.h"

namespace korvane_app {

class BombDodge {
public:
    struct Bomb {
        eng::Vector3 at;
        float radius = 0.f;  ///< [Units: m] of its blast
    };

    /// Extra distance kept from a blast's edge. [Units: m]
    static constexpr float Margin = 1.5f;

    /// The bombs now lying in the running game whose blast hurts the player's side.
    static void Look(std::vector<Bomb>& bombs);
    /// Which way to drive (flat, unit length) to leave every blast `car` stands in; none when
    /// it stands in none.
    static std::optional<eng::Vector3> Escape(eng::Vector3 car, eng::Vector3 forward, const std::vector<Bomb>& bombs);
};

}  // namespace korvane_app
