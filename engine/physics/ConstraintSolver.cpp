/*
 * Runs Bullet's sequential impulse solver as it is, then gives spare room to the scratch pools
 * that grew during the solve. Later groups that are somewhat larger then fit without a new
 * allocation.
 */
#include "engine/physics/ConstraintSolver.h"

namespace eng {

// Acts only when a pool has outgrown its recorded capacity: growth from 0 to 100 reserves 200 and
// records 200, so nothing more happens until the pool passes 200.
template <class T>
void ConstraintSolver::Headroom(btAlignedObjectArray<T>& pool, int& seen) {
    if (pool.capacity() <= seen) return;
    pool.reserve(pool.capacity() * 2);
    seen = pool.capacity();
}

btScalar ConstraintSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                      btDispatcher* dispatcher) {
    const btScalar residual = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer,
        dispatcher);
    // Each pool keeps its own slot in m_seenCapacity; sharing one would hide the growth of the
    // smaller pool.
    Headroom(m_tmpSolverBodyPool, m_seenCapacity[0]);
    Headroom(m_tmpSolverContactConstraintPool, m_seenCapacity[1]);
    Headroom(m_tmpSolverNonContactConstraintPool, m_seenCapacity[2]);
    Headroom(m_tmpSolverContactFrictionConstraintPool, m_seenCapacity[3]);
    Headroom(m_tmpSolverContactRollingFrictionConstraintPool, m_seenCapacity[4]);
    Headroom(m_orderTmpConstraintPool, m_seenCapacity[5]);
    Headroom(m_orderNonContactConstraintPool, m_seenCapacity[6]);
    Headroom(m_orderFrictionConstraintPool, m_seenCapacity[7]);
    Headroom(m_tmpConstraintSizesPool, m_seenCapacity[8]);
    return residual;
}

}  // namespace eng
