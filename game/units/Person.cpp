/*
 * Holds what people on foot share: sight, damage, the hint marker and the stages of activation. A
 * repeating timer picks the target from what the view sees, and the frame update only reads the
 * result to turn the body. `ActivateAI` starts the walk out, the update notices the arrival, and
 * `OnActiveAI` ends it; subclasses extend that last step.
 */
#include "game/units/Person.h"

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "framework/log/Log.h"
#include "game/entity/AIUtility.h"
#include "game/units/Chariot.h"

namespace Korvane {

namespace {
constexpr const char* kSearchTag = "person.search";
constexpr float kFirstSearchDelay = 1.f;  // [s]
constexpr float kSearchInterval = 0.2f;   // [s]
}  // namespace

void Person::OnInit(const fw::UserData& userData) {
    TargetableObject::OnInit(userData);
    controller = GetGameObject().GetComponentInChildren<NPCController>(true);
}

void Person::OnShow(const fw::UserData& userData) {
    TargetableObject::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<PersonData>(userData);
    // Without a record the show ends here: no search is scheduled, and `ActivateAI` refuses to
    // start.
    if (!m_Data) {
        fw::Log::Error("Person data is invalid.");
        return;
    }
    // The row's run speed is a full stride, so a patrol at walk speed shows the walk clip.
    if (NPCController* c = controller.Get()) c->runSpeed = m_Data->RunSpeed();
    m_FOV = GetGameObject().GetComponentInChildren<FieldOfView>(true);
    m_HasFOV = m_FOV.Get() != nullptr;
    if (FieldOfView* fov = m_FOV.Get()) {
        fov->viewRadius = m_Data->ViewRadius();
        fov->viewAngle = static_cast<float>(m_Data->ViewAngle());
        ActiveFOV(true);
        // A person can be shown again, and a search left from before would run beside the new one.
        CancelScheduled(kSearchTag);
        // The first search comes 1 s after the show, then one every 0.2 s: at 1.0, 1.2, 1.4 and so
        // on. Between searches `m_Target` keeps the last choice.
        ScheduleRepeating(
            kSearchTag, [this] { GetTarget(); }, kFirstSearchDelay, kSearchInterval);
    }
    m_Target = nullptr;
    m_FirePoint = GetTransform().Find(FirePoint);
    m_HintPoint = GetTransform().Find(HintPoint);
    m_ActivedAI = NotActivated;
    ActiveHint(false);
}

void Person::OnHide(bool isShutdown, const fw::UserData& userData) {
    TargetableObject::OnHide(isShutdown, userData);
    if (m_HasFOV) CancelScheduled();
    m_Target = nullptr;
    m_ActivedAI = NotActivated;
    ActiveHint(false);
}

void Person::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TargetableObject::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_ActivedAI == WalkingOut) {
        // `OnActiveAI` moves the stage on, so an arrival is acted on once. The call is virtual: a
        // hostage starts its cheer from here.
        if (const NPCController* c = controller.Get(); c && c->Arrived()) OnActiveAI();
    } else if (m_ActivedAI == Active && m_HasFOV && !IsDead()) {
        LookAtTarget();
    }
}

ImpactData Person::GetImpactData() const {
    return {Camp(), m_Data ? m_Data->HP() : 0, m_Data ? static_cast<float>(m_Data->Attack()) : 0.f, 0};
}

CampType Person::Camp() const {
    return m_Data ? m_Data->Camp() : CampType::Unknown;
}

void Person::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                         int HitSoundID) {
    if (IsDead()) return;
    // A car weighs tons: whatever its own attack, touching one is the end.
    if (m_Data && dynamic_cast<const Chariot*>(attacker)) damageHP = static_cast<float>(m_Data->HP());
    // By now a car's blow of 5 against a person with 40 HP left has become 40; other blows pass
    // through unchanged.
    TargetableObject::ApplyDamage(attacker, damageHP, damageType, HitEffectID, HitSoundID);
}

void Person::ActiveFOV(bool active) {
    FieldOfView* fov = m_FOV.Get();
    if (!fov) return;
    fov->SetEnabled(active);
    RenderFOV(active);
}

// Switches only the drawn cone; the view goes on seeing. `ActiveFOV` changes both.
void Person::RenderFOV(bool active) {
    FieldOfView* fov = m_FOV.Get();
    if (!fov) return;
    if (eng::MeshFilter* filter = fov->viewMeshFilter.Get())
        if (auto* renderer = filter->GetGameObject().GetComponent<eng::MeshRenderer>())
            renderer->SetEnabled(active);
}

// Chooses afresh from the view's current `visibleTargets` and overwrites the kept target, with
// null too when nothing fits. It does not refresh that list; `SetTarget` does so first.
eng::Transform* Person::GetTarget() {
    FieldOfView* fov = m_FOV.Get();
    if (!m_Data || !fov) {
        m_Target = nullptr;
        return nullptr;
    }
    m_Target = AIUtility::GetTarget(*this, fov->visibleTargets, m_Data->ViewRadius());
    return m_Target.Get();
}

void Person::SetTarget(eng::Transform* target) {
    m_Target = target;
    if (FieldOfView* fov = m_FOV.Get()) fov->FindVisibleTargets();
    GetTarget();
}

bool Person::HintShown() const {
    const eng::Transform* hint = m_HintPoint.Get();
    return hint && hint->GetGameObject().ActiveSelf();
}

void Person::ActiveHint(bool active) {
    if (eng::Transform* hint = m_HintPoint.Get(); hint && hint->GetGameObject().ActiveSelf() != active)
        hint->GetGameObject().SetActive(active);
}

void Person::SetColliderTrigger(bool trigger) {
    if (eng::Collider* collider = CachedCollider()) collider->SetTrigger(trigger);
}

// The stage test makes repeated calls harmless. The stage is set before anything else because
// `OnActiveAI` may run within this call and must have the last word on it.
void Person::ActivateAI() {
    if (m_ActivedAI != NotActivated || !m_Data) return;
    m_ActivedAI = WalkingOut;
    NPCController* c = controller.Get();
    if (!m_Data->ActivatePoint || !c) {
        OnActiveAI();
        return;
    }
    // The area is opened before the destination is given, so that the path may lead through it.
    // `OnActiveAI` undoes both this and the trigger.
    c->OpenUser3Mask();
    SetColliderTrigger(true);
    c->SetTarget(*m_Data->ActivatePoint, m_Data->WalkSpeed());
}

// Also reached without a walk, so it must not rely on the area having been opened. An override
// should call this one first, as it sets the stage to `Active`.
void Person::OnActiveAI() {
    m_ActivedAI = Active;
    SetColliderTrigger(false);
    if (NPCController* c = controller.Get()) c->CloseUser3Mask();
}

void Person::LookAtTarget() {
    const eng::Transform* target = m_Target.Get();
    if (!target) return;
    eng::Vector3 dir = target->GetPosition() - GetTransform().GetPosition();
    // Height is dropped so the person turns without tilting: an offset of (3, 2, 4) becomes (3, 0,
    // 4). A target straight above or below leaves no direction, and the facing then stays as it
    // was.
    dir.y = 0.f;
    if (dir.SqrMagnitude() > 1e-8f) GetTransform().SetForward(dir);
}

}  // namespace Korvane
