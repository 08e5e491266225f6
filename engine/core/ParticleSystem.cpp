/*
 * Spawns, moves and measures short-lived particles on the CPU. Awake seeds the generator and
 * reserves the pool; enabling registers the system with the world's render registry, which then
 * steps it through Simulate. A step starts a pending play, emits from bursts and rate, ages and
 * moves the pool, and refits the bounds. Evaluate turns a stored particle into its current world
 * position, size and colour, and UpdateBounds goes through it too, so the box matches what
 * Evaluate reports.
 */
#include "engine/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/StructReflector.h"

namespace eng {

void ParticleBurst::Reflect(StructReflector& r) { r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }

void ParticleSystem::Reflect(Reflector& r) {
    r.Base<Renderer>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetimeMin", &ParticleSystem::startLifetimeMin)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSizeMin", &ParticleSystem::startSizeMin)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .EnumField("shape", &ParticleSystem::shape, {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}})
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .EnumField("simulationSpace", &ParticleSystem::simulationSpace,
                   {{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}})
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed);
}

void ParticleSystem::OnComponentAwake() {
    // A nonzero seed gives the same random sequence on each run; 0 takes the next seed from the
    // world's registry.
    m_rng = seed != 0 ? seed : RenderRegistry::Of(GetWorld()).NextParticleSeed();
    // Zero is a fixed point of xorshift: from it Random01 would return 0 forever.
    if (m_rng == 0) m_rng = 1;
    // The full pool up front: emitting never allocates.
    m_particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnComponentEnable() {
    Renderer::OnComponentEnable();
    RenderRegistry::Of(GetWorld()).Add(*this);
    // Each time the object comes live, not only the first: a pooled effect shown again replays.
    // The start waits for the next step, so the first burst leaves from where the object stands
    // by then (an entity is placed only after its template was made and woke).
    if (playOnAwake) {
        // Stop also clears m_playOnStep, so the flag must be set after it. Clearing m_playing
        // makes the coming Play restart the clock and fire the bursts at time 0.
        Stop(true);
        m_playOnStep = true;
    }
}

void ParticleSystem::OnComponentDisable() {
    Renderer::OnComponentDisable();
    m_playOnStep = false;
    // Find may give null, in which case there is nothing to leave.
    if (RenderRegistry* registry = RenderRegistry::Find(GetWorld())) registry->Remove(*this);
}

void ParticleSystem::Play() {
    m_playOnStep = false;
    // Play on a system already playing keeps its clock and does not repeat the bursts. After a
    // Stop it starts a new cycle at 0, with particles still alive left in place.
    if (!m_playing) {
        m_time = 0.f;
        m_emitCarry = 0.f;
        // Bursts at time 0 fire on play, not a frame later.
        for (const ParticleBurst& b : bursts)
            if (b.time <= 0.f) Emit(b.count);
    }
    m_playing = true;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_playOnStep = false;
    if (clear) Clear();
}

float ParticleSystem::Random01() {
    // xorshift32: tiny, fast and repeatable.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result lies in [0, 1) and never
    // rounds up to 1.
    return static_cast<float>(m_rng >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Emit(int count) {
    // With maxParticles 500 and 495 alive, a request for 10 spawns 5. A negative count, or a limit
    // lowered below the live number, spawns none.
    const int room = std::max(0, maxParticles) - static_cast<int>(m_particles.size());
    for (int i = 0, n = std::min(count, room); i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector3 dir;
    Vector3 pos;
    if (shape == ParticleShape::Sphere) {
        // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
        const float z = Range(-1.f, 1.f), a = Range(0.f, 2.f * math::PI), r = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        pos = dir * (shapeRadius * Random01());
    } else {
        const float maxAngle = math::Clamp(shapeAngle, 0.f, 180.f) * math::Deg2Rad;
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
        // A 25 degree half-angle draws cosA from about 0.906 up to 1.
        const float cosA = Range(std::cos(maxAngle), 1.f), sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
        const float a = Range(0.f, 2.f * math::PI);
        dir = {sinA * std::cos(a), sinA * std::sin(a), cosA};
        // The square root gives even density over the disc; a plain random radius would crowd the
        // centre. The angle is shared with dir, so particles lean outwards from where they start.
        const float rr = shapeRadius * std::sqrt(Random01());
        pos = {rr * std::cos(a), rr * std::sin(a), 0.f};
    }
    Particle p;
    // The 1 ms floor keeps the division by lifetime in Evaluate away from zero.
    p.lifetime = std::max(1e-3f, Range(startLifetimeMin, startLifetimeMax));
    p.size = Range(startSizeMin, startSizeMax);
    p.color = startColor;
    const float speed = Range(startSpeedMin, startSpeedMax);
    if (simulationSpace == ParticleSpace::World) {
        // In world space the transform is applied once, at birth, so later moves of the object
        // leave the particle behind. Local particles are transformed at each Evaluate instead.
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (m_playOnStep) {
        Play();
        // Play may just have emitted bursts, and a paused step returns below before the usual
        // refit.
        if (!(dt > 0.f)) UpdateBounds();
    }
    // Written as a negation so that a NaN dt is turned away as well.
    if (!(dt > 0.f)) return;
    if (m_playing) {
        // The floor keeps the wrap loop below finite: a zero cycle would subtract nothing from
        // m_time.
        const float cycle = duration > 1e-3f ? duration : 1e-3f;
        const float before = m_time;
        m_time += dt;
        // Bursts whose time falls in (before, now], across a cycle wrap when looping.
        for (const ParticleBurst& b : bursts) {
            if (b.time <= 0.f) continue;  // fired by Play and on each wrap below
            // The open lower end keeps a burst from firing twice when a step ends exactly on its
            // time. A burst at 0.5 fires in the step from 0.48 to 0.52.
            if (b.time > before && b.time <= m_time && b.time <= cycle) Emit(b.count);
        }
        // The fraction is carried between steps. At 10 per second and dt 0.016 each step adds
        // 0.16; the seventh reaches 1.12, spawns one and keeps 0.12.
        m_emitCarry += rateOverTime * dt;
        const int spawn = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(spawn);
        Emit(spawn);
        while (m_time >= cycle) {
            if (!loop) {
                m_playing = false;
                break;
            }
            // The overshoot is kept, so cycles do not drift: with a cycle of 1, time 1.05 becomes
            // 0.05. Bursts up to 0.05 must fire here, because the next step looks only after that
            // time.
            m_time -= cycle;
            for (const ParticleBurst& b : bursts)
                if (b.time <= 0.f || (b.time <= m_time)) Emit(b.count);
        }
    }
    const Vector3 gravity = Vector3{0.f, -9.81f, 0.f} * gravityModifier;
    // Clamped at 0 so that a large drag or a long step stops a particle rather than reversing it.
    // Drag 2 with dt 0.02 keeps 0.96 of the velocity.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (std::size_t i = 0; i < m_particles.size();) {
        // Particles emitted earlier in this step are already in the pool, so they age and move by
        // the full dt too.
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which makes removal cheap but does not preserve
            // order. The index stays put so that the moved particle gets its own update.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    UpdateBounds();
}

void ParticleSystem::Evaluate(const Particle& p, Vector3& worldPosition, float& size, Color& color) const {
    const float t = math::Clamp01(p.age / p.lifetime);
    worldPosition = simulationSpace == ParticleSpace::World ? p.position : GetTransform().TransformPoint(p.position);
    size = p.size * (sizeOverLifetime.keys.empty() ? 1.f : sizeOverLifetime.Evaluate(t));
    color = p.color;
    const std::size_t keys = colorOverLifetime.size();
    if (keys == 1) {
        color = color * colorOverLifetime[0];
    } else if (keys > 1) {
        const float x = t * static_cast<float>(keys - 1);
        // With 3 keys, t 0.75 gives x 1.5, halfway between keys 1 and 2. At t 1, x is 2 and the
        // cap holds k at 1, so k + 1 stays in range and the blend lands on the last key.
        const std::size_t k = std::min(static_cast<std::size_t>(x), keys - 2);
        color = color * Color::Lerp(colorOverLifetime[k], colorOverLifetime[k + 1], x - static_cast<float>(k));
    }
}

void ParticleSystem::UpdateBounds() {
    if (m_particles.empty()) {
        // Without this case the infinite starting corners below would end up in the bounds.
        m_bounds = {GetTransform().GetPosition(), {}};
        return;
    }
    Vector3 lo{math::Infinity, math::Infinity, math::Infinity}, hi = -lo;
    float biggest = 0.f;
    for (const Particle& p : m_particles) {
        Vector3 w;
        float s;
        Color c;
        Evaluate(p, w, s, c);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        biggest = std::max(biggest, s);
    }
    // One pad from the largest current size serves all particles, so the box may be looser than
    // needed but does not cut one off.
    const Vector3 pad{biggest, biggest, biggest};
    m_bounds = Bounds::FromMinMax(lo - pad, hi + pad);
}

}  // namespace eng
