#pragma once
// An air-strike zone: once the player's car drives in, a plane flies over and a salvo of bombs
// falls around the car, again and again, until the enemy who commands the strike is killed.
//
// How this works: the zone's trigger notes the first commander that stands in it (an enemy the
// hazard hooks say may command) and listens for its death. The car's entry starts the strike
// routine (once): the plane crosses the map along world x = 0, from 35 ahead of the car to 14
// behind it; `FirstBoomDelay` later the salvo falls, a bomb every `EveryBoomInterval` seconds at
// random spots within `CanBoomRadius` of the car, each at least `BoomRadius` from the others of
// its salvo; `EveryTimeBoomInterval` after the salvo the next fly-over starts, at the car's new
// position. The bombs are delayed-explosion bullets: they blow up on their own fuse. The
// commander's death during a strike stops it and removes the zone; bombs already down still go
// off. A commander who dies before the strike leaves the zone to strike for the rest of the stage.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace eng {
class GameObject;
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class TargetableObject;

class BombingArea : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// Draws of a bomb spot before the zone settles for the best spot drawn (settings that leave
    /// no room for a salvo spaced `BoomRadius` apart would otherwise draw for ever).
    static constexpr int MaxSpotDraws = 64;

    eng::Ref<eng::Transform> target;
    int BulletID = 50009;
    /// [Units: s]
    float EveryTimeBoomInterval = 10.f;
    /// [Units: s]
    float EveryBoomInterval = 0.5f;
    int minBoomCount = 3;
    /// Exclusive upper bound of the bomb-count draw.
    int maxBoomCount = 5;
    /// [Units: m]
    float BoomRadius = 1.f;
    /// [Units: m]
    float CanBoomRadius = 5.f;
    /// [Units: s]
    float FirstBoomDelay = 2.f;
    /// [Units: s]
    float PlaneFlyTime = 2.f;
    eng::Ref<eng::GameObject> PlaneEffect;
    eng::Ref<TargetableObject> commander;
    eng::RoutineHandle boomCor;
    /// Ground spots (x, z) of the current salvo.
    std::vector<eng::Vector2> boomPos;

    bool IsStriking() const { return IsRunning(boomCor); }

    /// Starts the strike on `car` unless it runs already.
    void StartBomb(eng::Transform& car);
    /// The commander died: a running strike stops and the zone goes.
    void EndBoom();
    /// A spot within `CanBoomRadius` of the car, clear of this salvo's spots.
    eng::Vector2 FindBoomPos();
    bool PosIsSafe(eng::Vector2 newPos, eng::Vector2 alreadyUsePos) const;
    /// Drops one bomb at `Pos` (world).
    void OneBoom(eng::Vector3 Pos);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Routine Strike();
    void FlyOver(float carZ);
    void StopListening();
};

}  // namespace Korvane
