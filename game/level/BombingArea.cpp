/*
 * Runs a repeating air strike as one routine, with the trigger deciding who is bombed and whose
 * death ends it. The car's entry sets the target and starts Strike, which loops through a
 * fly-over, a delay, a salvo and a pause, and has no end of its own. Strike reads the target
 * afresh before each bomb, and FindBoomPos checks its draws against boomPos, the spots already
 * used in the salvo. The commander's death event calls EndBoom, which stops the routine and
 * destroys the zone.
 */
#include "game/level/BombingArea.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/entity/TargetableObject.h"
#include "game/level/HazardHooks.h"
#include "packages/tween/Tweens.h"

namespace Korvane {

namespace {
// The plane's line: along world x = 0 at this height, from ahead of the car to behind it.
constexpr float kPlaneHeight = 1.f;
// Both are offsets from the car's z: for a car at z = 100 the plane flies from 135 to 86, which is
// 49 units in PlaneFlyTime.
constexpr float kPlaneAhead = 35.f;
constexpr float kPlaneBehind = 14.f;
}  // namespace

void BombingArea::Reflect(eng::Reflector& r) {
    r.Field("target", &BombingArea::target)
        .Field("BulletID", &BombingArea::BulletID)
        .Field("EveryTimeBoomInterval", &BombingArea::EveryTimeBoomInterval)
        .Field("EveryBoomInterval", &BombingArea::EveryBoomInterval)
        .Field("minBoomCount", &BombingArea::minBoomCount)
        .Field("maxBoomCount", &BombingArea::maxBoomCount)
        .Field("BoomRadius", &BombingArea::BoomRadius)
        .Field("CanBoomRadius", &BombingArea::CanBoomRadius)
        .Field("FirstBoomDelay", &BombingArea::FirstBoomDelay)
        .Field("PlaneFlyTime", &BombingArea::PlaneFlyTime)
        .Field("PlaneEffect", &BombingArea::PlaneEffect)
        .Field("commander", &BombingArea::commander);
}

void BombingArea::Awake() {
    eng::World& world = GetGameObject().GetWorld();
    // FlyOver moves the plane with a tween, so the world needs the tween system before the first
    // strike; one that is already there is kept.
    if (!world.GetSystem<pkg::TweenSystem>()) world.AddSystem<pkg::TweenSystem>();
}

void BombingArea::Start() {
    if (eng::GameObject* plane = PlaneEffect.Get()) plane->SetActive(false);
}

void BombingArea::OnDestroy() {
    StopListening();
}

void BombingArea::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& go = other.GetGameObject();
    if (go.HasTag("Player")) {
        StartBomb(go.GetTransform());
    } else if (go.HasTag("Enemy")) {
        auto* enemy = dynamic_cast<TargetableObject*>(go.GetComponent<Entity>());
        const HazardHooks* hooks = HazardHooks::Find();
        // While a commander is held, later enemies are ignored, so the death listener sits on one
        // enemy at a time and StopListening can find it through commander.
        if (!enemy || commander.Get() || !hooks || !hooks->canCommand || !hooks->canCommand(*enemy)) return;
        enemy->OnDeadAction.AddListener(this, &BombingArea::EndBoom);
        commander = enemy;
    }
}

void BombingArea::StartBomb(eng::Transform& car) {
    // The target is replaced even while a strike runs, so entering again redirects the running
    // routine instead of starting a second one.
    target = &car;
    if (!IsRunning(boomCor)) boomCor = StartRoutine(Strike());
}

eng::Routine BombingArea::Strike() {
    // Starting value for a target that is already gone. Later the last known car position stays in
    // use whenever the target is lost.
    eng::Vector3 ground = target.Get() ? target->GetPosition() : GetGameObject().GetTransform().GetPosition();
    for (;;) {
        if (eng::Transform* car = target.Get()) ground = car->GetPosition();
        FlyOver(ground.z);
        co_await eng::Wait::Seconds{FirstBoomDelay};
        // Spacing applies within one salvo, so the old spots are dropped. With the defaults 3 and
        // 5 each draw gives 3 or 4: three bombs always fall, and a fourth falls if the draw made
        // just before it gives 4.
        boomPos.clear();
        // The count is drawn anew before every bomb, so a salvo stops at the first draw it reaches.
        for (int i = 0; i < eng::Random::Range(minBoomCount, maxBoomCount); ++i) {
            if (eng::Transform* car = target.Get()) ground = car->GetPosition();
            const eng::Vector2 p = FindBoomPos();
            boomPos.push_back(p);
            // The 2D spot holds world x and z, so p.y goes into z and the height comes from the
            // car.
            OneBoom({p.x, ground.y, p.y});
            co_await eng::Wait::Seconds{EveryBoomInterval};
        }
        // Adds to the interval already waited after the last bomb: 0.5 + 10 = 10.5 seconds with
        // the defaults before the next fly-over.
        co_await eng::Wait::Seconds{EveryTimeBoomInterval};
    }
}

void BombingArea::FlyOver(float carZ) {
    eng::GameObject* plane = PlaneEffect.Get();
    if (!plane) return;
    eng::Transform& t = plane->GetTransform();
    t.SetPosition({0.f, kPlaneHeight, carZ + kPlaneAhead});
    t.SetRotation(eng::Quaternion::LookRotation({0.f, 0.f, -1.f}, eng::Vector3::Up()));  // nose along its flight
    plane->SetActive(true);
    // The tween's end comes later, when the plane may be gone, so the callback keeps a Ref and
    // tests it instead of using the raw pointer.
    eng::Ref<eng::GameObject> shown = plane;
    pkg::Tweens::Move(t, {0.f, kPlaneHeight, carZ - kPlaneBehind}, PlaneFlyTime)
        .WithEase(pkg::Ease::Linear)
        .WhenDone([shown] {
            if (eng::GameObject* p = shown.Get()) p->SetActive(false);
        });
}

eng::Vector2 BombingArea::FindBoomPos() {
    const eng::Transform* car = target.Get();
    const eng::Vector3 at = car ? car->GetPosition() : GetGameObject().GetTransform().GetPosition();
    eng::Vector2 best{at.x, at.z};
    // Below any real distance, so the first rejected draw always replaces the starting value, the
    // car's own position.
    float bestGap = -1.f;
    for (int draw = 0; draw < MaxSpotDraws; ++draw) {
        const eng::Vector2 unit = eng::Random::PointInCircle();
        const eng::Vector2 candidate{unit.x * CanBoomRadius + at.x, unit.y * CanBoomRadius + at.z};
        // True for an empty list, so the first bomb of a salvo takes its first draw.
        if (std::all_of(boomPos.begin(), boomPos.end(),
                        [&](eng::Vector2 used) { return PosIsSafe(candidate, used); }))
            return candidate;
        float gap = std::numeric_limits<float>::max();
        for (eng::Vector2 used : boomPos) gap = std::min(gap, (candidate - used).Magnitude());
        // Keeps the draw whose nearest neighbour is farthest away: with BoomRadius 1, a draw 0.7
        // from its nearest used spot replaces one at 0.4. It is returned if no draw is fully
        // clear.
        if (gap > bestGap) {
            bestGap = gap;
            best = candidate;
        }
    }
    return best;
}

bool BombingArea::PosIsSafe(eng::Vector2 newPos, eng::Vector2 alreadyUsePos) const {
    return (newPos - alreadyUsePos).Magnitude() >= BoomRadius;
}

void BombingArea::OneBoom(eng::Vector3 Pos) {
    const HazardHooks* hooks = HazardHooks::Find();
    if (hooks && hooks->showBomb) hooks->showBomb(BulletID, Pos);
}

void BombingArea::EndBoom() {
    // A commander who dies before the car has entered leaves the zone in place, and a later entry
    // can still start the strike.
    if (!IsRunning(boomCor)) return;
    StopRoutine(boomCor);
    boomCor = {};
    StopListening();
    eng::Object::Destroy(&GetGameObject());
}

void BombingArea::StopListening() {
    if (TargetableObject* boss = commander.Get()) boss->OnDeadAction.RemoveListener(this, &BombingArea::EndBoom);
}

}  // namespace Korvane
