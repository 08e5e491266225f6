#pragma once
#include <vector>

class btDiscreteDynamicsWorld;

namespace eng {

class Joint;
class RigidBody;

/// The joints of one PhysicsWorld and their Bullet constraints. A constraint only exists
/// while both its bodies are in the Bullet world and one of them is dynamic: a body leaving
/// it (rebuilt, disabled, destroyed) takes its constraints out first, and they are built
/// again, where the bodies then stand, at the end of the next flush.
class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& dynamics) : m_dynamics(dynamics) {}
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void Add(Joint& joint);
    void Remove(Joint& joint);
    void MarkPending(Joint& joint);
    /// Takes out every constraint that holds `body` (before Bullet lets go of it) and has its
    /// joints looked at again (a resting joint wakes when its body turns dynamic).
    void BodyLeaving(const RigidBody& body);
    /// Builds the constraints of pending joints whose bodies are in the simulation.
    void Build();

    std::size_t Count() const { return m_joints.size(); }
    std::size_t HoldingCount() const;

private:
    void Drop(Joint& joint);

    btDiscreteDynamicsWorld& m_dynamics;
    std::vector<Joint*> m_joints;
    bool m_anyPending = false;
};

}  // namespace eng
