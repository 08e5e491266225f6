/*
 * Recomputes the height each frame from the start height and age, so rounding errors do not build
 * up in the position.
 */
#include "app/SampleFaller.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace korvane_app {

void SampleFaller::Reflect(eng::Reflector& r) {
    r.Field("lifetime", &SampleFaller::lifetime);
    r.Field("sinkSpeed", &SampleFaller::sinkSpeed);
    r.Field("bob", &SampleFaller::bob);
}

void SampleFaller::Start() {
    m_baseHeight = GetTransform().GetPosition().y;
    ScheduleCall("Expire", [this] { eng::Object::Destroy(&GetGameObject()); }, lifetime);
}

void SampleFaller::Update() {
    m_age += eng::Time::DeltaTime();
    eng::Vector3 p = GetTransform().GetPosition();
    // fmod repeats the curve every second. From height 2 at 0.5 m/s, age 2 gives 2 - 1 plus the
    // curve at 0.
    p.y = m_baseHeight - sinkSpeed * m_age + bob.Evaluate(std::fmod(m_age, 1.f));
    GetTransform().SetPosition(p);
}

}  // namespace korvane_app
