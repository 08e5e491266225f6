// Polyline routes: waypoints read from the children in child order, and the walk over them
// in each movement mode, including routes too short to walk.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/Int3.h"
#include "game/level/Point.h"
#include "game/level/Polyline.h"

namespace {

using eng::Vector3;
using Korvane::MovementMode;
using Korvane::Polyline;

class PolylineRoute : public ::testing::Test {
protected:
    PolylineRoute() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::GameObject* go = eng::GameObject::Create("Route");
        go->GetTransform().SetPosition({100, 0, 0});
        line = go->AddComponent<Polyline>();
    }
    void AddWaypoints(int count) {
        for (int i = 0; i < count; ++i) {
            eng::GameObject* child = eng::GameObject::Create("P", &line->GetTransform());
            child->GetTransform().SetLocalPosition({0, 0, static_cast<float>(i)});
        }
    }
    // The first `steps` indices a walker visits from waypoint 0; -1 marks a step reported
    // as no waypoint.
    std::vector<int> Walk(MovementMode mode, int steps) {
        line->_movementMode = mode;
        std::vector<int> visited{0};
        int current = 0;
        bool reverse = false;
        for (int i = 1; i < steps; ++i)
            visited.push_back(line->GetNextPoint(current, reverse) ? current : -1);
        return visited;
    }
    eng::World world;
    Polyline* line = nullptr;
};

TEST_F(PolylineRoute, WaypointsAreTheChildrenInOrder) {
    AddWaypoints(3);
    EXPECT_EQ(line->PointCount(), 3);
    EXPECT_EQ(line->GetPoint(0), (Vector3{100, 0, 0}));
    EXPECT_EQ(line->GetPoint(2), (Vector3{100, 0, 2}));
    line->GetTransform().GetChild(2)->SetAsFirstSibling();  // child order is route order
    EXPECT_EQ(line->GetPoint(0), (Vector3{100, 0, 2}));
    // Not a waypoint: the polyline's own position.
    EXPECT_EQ(line->GetPoint(3), (Vector3{100, 0, 0}));
    EXPECT_EQ(line->GetPoint(-1), (Vector3{100, 0, 0}));
}

TEST_F(PolylineRoute, WalkByMode) {
    AddWaypoints(3);
    EXPECT_EQ(Walk(MovementMode::PingPong, 8), (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}));
    EXPECT_EQ(Walk(MovementMode::Loop, 6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(Walk(MovementMode::Once, 4), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(Walk(MovementMode::Default, 4), (std::vector<int>{0, 1, 2, -1}));
}

TEST_F(PolylineRoute, RoutesTooShortToWalk) {
    // No waypoints: never a waypoint, in any mode.
    for (MovementMode mode :
         {MovementMode::Default, MovementMode::Once, MovementMode::Loop, MovementMode::PingPong}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(Walk(mode, 3), (std::vector<int>{0, -1, -1}));
    }
    // One waypoint: ping-pong and loop stay on it, once stops.
    AddWaypoints(1);
    EXPECT_EQ(Walk(MovementMode::PingPong, 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Walk(MovementMode::Loop, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Walk(MovementMode::Once, 2), (std::vector<int>{0, -1}));
}

TEST_F(PolylineRoute, AuthoringPoints) {
    auto* a = eng::GameObject::Create("A")->AddComponent<Korvane::Point>();
    auto* b = eng::GameObject::Create("B")->AddComponent<Korvane::Point>();
    a->ResetLoop(b);
    EXPECT_EQ(a->loop(), b);
    EXPECT_EQ(b->loop(), a);
    a->GetTransform().SetPosition({1.0005f, 3, -2.0015f});
    a->ResetPos();
    EXPECT_EQ(a->GetTransform().GetPosition().y, 0.f);
    EXPECT_EQ(a->pos().y, 0);
    EXPECT_EQ(Korvane::Int3::FromVector({0.0025f, 0.0035f, -1.5f}),
              (Korvane::Int3{2, 4, -1500}));  // halves to even
}

}  // namespace
