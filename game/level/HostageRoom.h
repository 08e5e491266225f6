#pragma once
// A small house whose doors open once the player's car has waited in front of it.
//
// How this works: the room's first collider is a trigger in front of its doors. While the car
// (tagged "Player") stands in it, the wait is counted and shown — the bar over the room fills
// and the ground light rises — and leaving resets both. After two seconds the room opens for
// good: the trigger goes off, the light pillar shows, the leaves turn out and one person walks
// out from `birthPoint` to `activatePoint` — a hostage with chance `neutralRate`, else a
// soldier who turns on the player at the door. The person itself is shown through
// HostageReleaseHook.
//
// A car that is hidden or destroyed while it waits sends no exit; the wait then ends as if it
// had driven away.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class GameObject;
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class SpriteProgress;

class HostageRoom : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    static constexpr float WaitSeconds = 2.f;

    eng::Ref<eng::Transform> hintPoint;
    eng::Ref<eng::Transform> birthPoint;
    eng::Ref<eng::Transform> activatePoint;
    float neutralRate = 0.5f;
    std::vector<int> neutralID{60003};
    std::vector<int> enemyID{60001};
    int triggetState = 0;  ///< 0 idle, 1 the player waits in front, 2 released
    float triggetTimer = 0.f;
    eng::Ref<eng::Transform> doorLeft;
    eng::Ref<eng::Transform> doorRight;
    eng::Ref<eng::GameObject> tingche;
    eng::Ref<eng::GameObject> diguang;
    eng::Ref<eng::GameObject> guangzhu;
    eng::Ref<SpriteProgress> progress;
    eng::Ref<eng::Collider> triggetOther;

    void TimerEnded();
    void OpenDoor();
    void CreatNeutral();
    void CreateEnemy();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    void Idle();
    void ShowProgress(bool show);
    void SetGroundLight(float fill);
    void SetMarking(float offset);
    void Release(bool hostage, const std::vector<int>& ids, const char* error);
};

}  // namespace Korvane
