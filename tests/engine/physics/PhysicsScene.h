/*
 * Builders that let a test set up a physics scene in a few lines and record its contact callbacks.
 * The world, usually a PhysicsFixture's, has to exist first, since Object names no world when it
 * creates; Box, Sphere and Body then add components to that object and return them for further
 * tuning. Listen attaches a ContactLog, which turns callbacks into strings in a vector the test
 * owns.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace phys {

using eng::Vector3;

/// A world with physics; one Step(kDt) is exactly one physics step.
struct PhysicsFixture {
    static constexpr float kDt = 0.02f;
    eng::World world;
    // Initialised through world, so world has to stay declared above it.
    eng::PhysicsWorld& physics = world.AddSystem<eng::PhysicsWorld>();
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(kDt);
    }
};

inline eng::GameObject* Object(const char* name, Vector3 position, eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    // Set after parenting and taken as a world position: a child put at (10, -2, 10) under a
    // parent at (10, 0, 10) hangs 2 m below it.
    go->GetTransform().SetPosition(position);
    return go;
}

inline eng::BoxCollider* Box(eng::GameObject& go, Vector3 size, bool trigger = false) {
    auto* c = go.AddComponent<eng::BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
}

inline eng::SphereCollider* Sphere(eng::GameObject& go, float radius, bool trigger = false) {
    auto* c = go.AddComponent<eng::SphereCollider>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return c;
}

inline eng::RigidBody* Body(eng::GameObject& go, bool kinematic = false, bool gravity = true) {
    auto* b = go.AddComponent<eng::RigidBody>();
    b->SetKinematic(kinematic);
    b->SetUseGravity(gravity);
    return b;
}

/// Appends "<label>.<Event>(<other object>)" for every contact callback it gets; `react` runs
/// after logging, to script reactions inside the dispatch.
class ContactLog : public eng::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void(const std::string& event)> react;
    eng::Collision lastCollision;

    void OnTriggerEnter(eng::Collider& other) override { Record("TriggerEnter", other); }
    void OnTriggerExit(eng::Collider& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const eng::Collision& c) override {
        // Stored before Record, so that react can already read the new contact; an exit leaves it
        // unchanged.
        lastCollision = c;
        Record("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(const eng::Collision& c) override { Record("CollisionExit", *c.collider); }

private:
    void Record(const char* event, eng::Collider& other) {
        if (log) log->push_back(label + "." + event + "(" + other.GetName() + ")");
        if (react) react(event);
    }
};

// Keeps a pointer to log, so the vector has to outlive the callbacks; react stays empty until the
// caller sets it.
inline ContactLog* Listen(eng::GameObject& go, std::vector<std::string>& log, std::string label) {
    auto* l = go.AddComponent<ContactLog>();
    l->log = &log;
    l->label = std::move(label);
    return l;
}

}  // namespace phys
