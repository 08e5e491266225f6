#include "game/units/Vultures.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/entity/EntityExtension.h"
#include "game/progress/ItemComponent.h"
#include "game/units/EnemyChariot.h"
#include "game/units/Weapon.h"

namespace Korvane {

namespace {
constexpr float kSettleDelay = 0.1f;
constexpr float kSettledSpeed = 1.f;

eng::RigidBody* BodyOf(const TargetableObject& unit) {
    const eng::Collider* collider = unit.CachedCollider();
    return collider ? collider->AttachedRigidBody() : nullptr;
}
}  // namespace

void Vultures::Show(std::shared_ptr<VulturesData> data) {
    EntityExtension::ShowEntity<Vultures>("Chariot", Constant::AssetPriority::ChariotAsset, std::move(data));
}

void Vultures::OnInit(const fw::UserData& userData) {
    Chariot::OnInit(userData);
    m_Controller = GetGameObject().GetComponentInChildren<NPCController>(true);
    if (NPCController* c = m_Controller.Get()) m_AI = std::make_unique<ChariotAI>(*this, *c);
}

void Vultures::OnShow(const fw::UserData& userData) {
    m_Data = std::dynamic_pointer_cast<VulturesData>(userData);
    Chariot::OnShow(m_Data ? fw::UserData(m_Data->ChariotRecord()) : userData);
    if (!m_Data) {
        fw::Log::Error("Vultures Data is invalid.");
        return;
    }
    if (eng::RigidBody* body = BodyOf(*this)) body->SetFreezeRotation(true);
    if (NPCController* c = m_Controller.Get()) {
        if (eng::NavAgent* agent = c->Agent(); agent && &agent->GetTransform() == &GetTransform())
            agent->baseOffset = GetTransform().GetLocalPosition().y;
        c->OnActive();
    }
}

void Vultures::ActivateAI() {
    if (m_AI && m_Data && !IsDead()) m_AI->Start();
}

void Vultures::OnHide(bool isShutdown, const fw::UserData& userData) {
    Chariot::OnHide(isShutdown, userData);
    StopAllRoutines();
    if (m_AI) m_AI->Stop();
    if (NPCController* c = m_Controller.Get()) c->OnInactive();
}

void Vultures::OnRecycle() { TargetableObject::OnRecycle(); }

void Vultures::OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform, const fw::UserData& userData) {
    Chariot::OnAttached(child, parentTransform, userData);
    if (Korvane::Weapon* weapon = Weapon()) weapon->RenderFOV(true);
}

void Vultures::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Chariot::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_AI || !m_AI->IsRunning()) return;
    m_AI->Update();
    const Korvane::Weapon* weapon = Weapon();
    if (m_AI->Target() && weapon && weapon->ViewTarget())
        EnemyChariot::AlignBody(GetTransform(), weapon->GetTransform());
}

void Vultures::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                           int HitSoundID) {
    Chariot::ApplyDamage(attacker, damageHP, damageType, HitEffectID, HitSoundID);
    if (!IsDead()) EnemyChariot::TurnWeaponOnAttacker(Weapon(), attacker);
}

void Vultures::OnDead(Entity* attacker) {
    if (NPCController* c = m_Controller.Get()) {
        c->OnInactive();
        if (m_AI) m_AI->Stop();
    }
    const eng::Vector3 push = EnemyChariot::DeathPush(attacker);
    if (Korvane::Weapon* weapon = Weapon()) weapon->ActiveFOV(false);
    eng::RigidBody* body = BodyOf(*this);
    if (push.SqrMagnitude() > 0.f && body) {
        body->SetFreezeRotation(false);
        ApplyHitForce(push);
    }
    StopAllRoutines();
    StartRoutine(Dying());
}

eng::Routine Vultures::Dying() {
    co_await eng::Wait::Seconds{kSettleDelay};
    co_await eng::Wait::Until{[this] {
        const eng::RigidBody* body = BodyOf(*this);
        if (!body) return true;
        const eng::Vector3 v = body->GetVelocity();
        return std::abs(v.x) < kSettledSpeed && std::abs(v.z) < kSettledSpeed;
    }};
    const eng::Vector3 at = GetTransform().GetPosition();
    Chariot::OnDead(nullptr);
    if (ItemComponent* items = GameEntry::ItemComponent()) items->RandomDropableReward(at, eng::Quaternion::Identity());
}

}  // namespace Korvane
