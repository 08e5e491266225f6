/*
 * Counts how long the player's car waits and then releases one person, once. Entering the trigger
 * moves triggetState from 0 to 1, and leaving it or losing the collider goes back through Idle.
 * TimerEnded sets state 2, in which entries, exits and Update are ignored. It also picks one of
 * the two id lists by chance; Release turns the choice into a HostageRelease for the hook.
 */
#include "game/level/HostageRoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Renderer.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/log/Log.h"
#include "game/level/HostageRelease.h"
#include "game/level/LevelTweens.h"
#include "game/level/Polyline.h"
#include "game/level/SpriteProgress.h"
#include "packages/tween/Tweens.h"

namespace Korvane {

namespace {

// The ground light's mask slides from hidden to lit as the wait fills.
constexpr float kLightHidden = -0.5f;
constexpr float kLightLit = 0.75f;

// Gives null for an unset object or one without a renderer, so rooms lacking these parts just skip
// the effect.
eng::Material* MaterialOf(eng::GameObject* object) {
    auto* renderer = object ? object->GetComponent<eng::Renderer>() : nullptr;
    return renderer ? renderer->GetMaterial() : nullptr;
}

void SetActive(eng::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void HostageRoom::Reflect(eng::Reflector& r) {
    r.Field("hintPoint", &HostageRoom::hintPoint)
        .Field("birthPoint", &HostageRoom::birthPoint)
        .Field("activatePoint", &HostageRoom::activatePoint)
        .Field("neutralRate", &HostageRoom::neutralRate)
        .Field("neutralID", &HostageRoom::neutralID)
        .Field("enemyID", &HostageRoom::enemyID)
        .Field("triggetState", &HostageRoom::triggetState)
        .Field("triggetTimer", &HostageRoom::triggetTimer)
        .Field("doorLeft", &HostageRoom::doorLeft)
        .Field("doorRight", &HostageRoom::doorRight)
        .Field("tingche", &HostageRoom::tingche)
        .Field("diguang", &HostageRoom::diguang)
        .Field("guangzhu", &HostageRoom::guangzhu);
}

void HostageRoom::Awake() {
    if (eng::Transform* hint = hintPoint.Get()) progress = hint->GetGameObject().GetComponentInChildren<SpriteProgress>(true);
    LevelTweens::Ensure();
}

void HostageRoom::Start() {
    // Both fields are also in Reflect; whatever was set there is overwritten, so the room begins
    // idle.
    triggetState = 0;
    triggetTimer = 0.f;
    ShowProgress(false);
    SetMarking(0.f);
    SetGroundLight(0.f);
    SetActive(guangzhu.Get(), false);
}

void HostageRoom::OnTriggerEnter(eng::Collider& other) {
    if (triggetState == 2 || other.GetGameObject().GetTag() != "Player") return;
    // A further Player collider entering during the wait becomes the one waited for, and the count
    // starts again from zero.
    triggetOther = &other;
    triggetState = 1;
    triggetTimer = 0.f;
    ShowProgress(true);
}

void HostageRoom::OnTriggerExit(eng::Collider& other) {
    // In state 2 an exit must not lead back to idle, or the room could release again.
    if (triggetState == 1 && &other == triggetOther.Get()) Idle();
}

void HostageRoom::Idle() {
    triggetState = 0;
    triggetTimer = 0.f;
    triggetOther = nullptr;
    SetGroundLight(0.f);
    ShowProgress(false);
}

void HostageRoom::Update() {
    if (triggetState != 1) return;
    const eng::Collider* waiting = triggetOther.Get();
    if (!waiting || !waiting->IsLive()) {
        Idle();
        return;
    }
    triggetTimer += eng::Time::DeltaTime();
    // The factor 0.5 is 1 / WaitSeconds: after 1 second the bar stands at 0.5, after 2 at 1.
    // Change it here and in the light below if WaitSeconds changes.
    if (SpriteProgress* bar = progress.Get()) bar->SetProgress(triggetTimer * 0.5f);
    // The last frame can overshoot, as 2.02 seconds gives 1.01, so the light is capped at 1.
    SetGroundLight(std::min(triggetTimer * 0.5f, 1.f));
    if (triggetTimer >= WaitSeconds) TimerEnded();
}

void HostageRoom::TimerEnded() {
    // The state changes before the collider is switched off, so an exit reported because of that
    // would be ignored.
    triggetState = 2;
    triggetOther = nullptr;
    if (eng::Transform* hint = hintPoint.Get()) hint->GetGameObject().SetActive(false);
    if (auto* trigger = GetGameObject().GetComponentInChildren<eng::Collider>()) trigger->SetEnabled(false);
    SetMarking(3.f);
    SetActive(guangzhu.Get(), true);
    // With a rate of 0.5, a draw of 0.3 releases a hostage and 0.7 a soldier.
    if (eng::Random::Value01() < neutralRate)
        CreatNeutral();
    else
        CreateEnemy();
    // The doors open even when an empty id list meant that nobody was released.
    OpenDoor();
}

void HostageRoom::OpenDoor() {
    // The turns are local, so they work whichever way the house faces.
    if (eng::Transform* left = doorLeft.Get()) pkg::Tweens::LocalRotate(*left, {0.f, 90.f, 0.f}, 1.f);
    if (eng::Transform* right = doorRight.Get()) pkg::Tweens::LocalRotate(*right, {0.f, -90.f, 0.f}, 1.f);
}

void HostageRoom::CreatNeutral() { Release(true, neutralID, "NeutralID error."); }

void HostageRoom::CreateEnemy() { Release(false, enemyID, "EnemyID error."); }

void HostageRoom::Release(bool hostage, const std::vector<int>& ids, const char* error) {
    // Must come before the draw, as an empty list has no valid index.
    if (ids.empty()) {
        fw::Log::Error(error);
        return;
    }
    HostageRelease release;
    release.hostage = hostage;
    // Relies on the integer Range leaving out its upper bound: with three ids the index has to be
    // 0, 1 or 2.
    release.typeId = ids[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(ids.size())))];
    // Without a birth point the person appears at the room's own place and heading; without an
    // activate point it has nowhere to walk out to and starts where it appears.
    const eng::Transform& birth = birthPoint.Get() ? *birthPoint.Get() : GetTransform();
    release.position = birth.GetPosition();
    release.rotation = birth.GetRotation();
    release.path = GetGameObject().GetComponentInChildren<Polyline>(true);
    release.activatePoint = activatePoint.Get() ? activatePoint.Get()->GetPosition() : release.position;
    HostageReleaseHook::Show(release);
}

void HostageRoom::ShowProgress(bool show) {
    if (SpriteProgress* bar = progress.Get()) {
        // Emptied on showing and hiding alike, so no earlier wait is seen on the bar.
        bar->SetProgress(0.f);
        bar->GetGameObject().SetActive(show);
    }
}

// Maps fill 0 to 1 onto the mask offset: 0 gives -0.5, 0.5 gives 0.125 and 1 gives 0.75.
void HostageRoom::SetGroundLight(float fill) {
    if (eng::Material* m = MaterialOf(diguang.Get()))
        m->SetTextureOffset("_MaskTex", {0.f, kLightHidden + (kLightLit - kLightHidden) * fill});
}

void HostageRoom::SetMarking(float offset) {
    if (eng::Material* m = MaterialOf(tingche.Get())) {
        m->SetFloat("_TEX01_U", offset);
        m->SetFloat("_TEX01_V", offset);
    }
}

}  // namespace Korvane
