#pragma once
// How the bot keeps out of air-strike bombs, from what the screen shows: a bomb lies on the
// ground inside its warning ring, and its blast reaches its splash radius when the fuse runs
// out. A car inside a blast (with a margin for its own length) tries headings all round and
// drives the one whose point a few metres on lies furthest outside every blast, among those it
// can reach straight; of headings about as good, the one nearest its own.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"

namespace eng {
class World;
}

namespace korvane_app {

class BombDodge {
public:
    struct Bomb {
        eng::Vector3 at;
        float radius = 0.f;  ///< [Units: m] of its blast
    };
    /// Whether the car can drive straight from one point to another.
    using Reachable = std::function<bool(eng::Vector3 from, eng::Vector3 to)>;

    /// Distance kept from a blast's edge: the car's body reaches this far from its centre. [Units: m]
    static constexpr float Margin = 2.5f;
    /// How far on a heading is judged. [Units: m]
    static constexpr float Step = 4.f;
    static constexpr int Headings = 16;

    /// Straight drives over `world`'s navigation mesh: a path there about as long as the line.
    static Reachable StraightOnNavMesh(eng::World& world);
    /// The bombs now lying in the running game whose blast hurts the player's side.
    static void Look(std::vector<Bomb>& bombs);
    /// Which way to drive (flat, unit length) to leave every blast `car` stands in; none when
    /// it stands in none. Without `reachable` every heading counts as open.
    static std::optional<eng::Vector3> Escape(eng::Vector3 car, eng::Vector3 forward, const std::vector<Bomb>& bombs,
                                              const Reachable& reachable = {});
};

}  // namespace korvane_app
