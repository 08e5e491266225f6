#pragma once
#include <array>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace eng {

/// Bullet's sequential impulse solver with scratch pools that grow geometrically.
///
/// Bullet sizes several of the solver's pools (solver bodies, constraint orders) to exactly
/// what the group being solved needs, so every new largest group costs an allocation and a
/// scene whose contacts vary keeps allocating now and then for as long as it runs. After each
/// group this doubles the capacity of any pool that grew, as a vector would, so the pools
/// settle after a few steps and a steady step allocates nothing.
class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

private:
    template <class T>
    static void Headroom(btAlignedObjectArray<T>& pool, int& seen);

    std::array<int, 9> m_seenCapacity{};
};

}  // namespace eng
