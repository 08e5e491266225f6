#pragma once
// Small walled levels for the navigation tests, built from box sources.

#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshWorld.h"

namespace navtest {

inline constexpr float kFrame = 1.f / 60.f;

inline eng::NavMeshSource* AddBox(eng::Vector3 center, eng::Vector3 size, int area = 0) {
    auto* go = eng::GameObject::Create("Box");
    go->GetTransform().SetPosition(center);
    auto* source = go->AddComponent<eng::NavMeshSource>();
    source->size = size;
    source->area = area;
    return source;
}

/// A 20 x 20 m floor (top at y = 0) split at x = 0 by a 2 m thick wall running from z = -10
/// to z = 6, so the only way from x < 0 to x > 0 is the gap at z > 6.
inline void BuildWallLevel() {
    AddBox({0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f});
    AddBox({0.f, 1.f, -2.f}, {2.f, 2.f, 16.f}, eng::NavMeshSource::NotWalkable);
}

/// Two rooms (x < -1 and x > 1) joined only by a 4 m wide door of area 3 through a 2 m wall.
inline void BuildDoorLevel() {
    AddBox({-5.5f, -0.1f, 0.f}, {9.f, 0.2f, 20.f});
    AddBox({5.5f, -0.1f, 0.f}, {9.f, 0.2f, 20.f});
    AddBox({0.f, -0.1f, 0.f}, {2.f, 0.2f, 4.f}, 3);
    AddBox({0.f, 1.f, -6.f}, {2.f, 2.f, 8.f}, eng::NavMeshSource::NotWalkable);
    AddBox({0.f, 1.f, 6.f}, {2.f, 2.f, 8.f}, eng::NavMeshSource::NotWalkable);
}

inline eng::NavAgent* AddAgent(eng::Vector3 at) {
    auto* go = eng::GameObject::Create("Agent");
    go->GetTransform().SetPosition(at);
    auto* agent = go->AddComponent<eng::NavAgent>();
    agent->rotateTransform = false;  // as the game's units use it
    return agent;
}

}  // namespace navtest
