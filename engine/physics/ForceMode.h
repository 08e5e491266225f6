#pragma once

namespace eng {

/// How RigidBody::AddForce interprets its vector.
enum class ForceMode {
    Force,          ///< newtons, acting for the next fixed step (Δv = f/m·dt)
    Acceleration,   ///< m/s², acting for the next fixed step, mass ignored (Δv = a·dt)
    Impulse,        ///< N·s, applied at once (Δv = f/m)
    VelocityChange  ///< m/s, applied at once, mass ignored (Δv = f)
};

}  // namespace eng
