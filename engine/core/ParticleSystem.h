#pragma once
// A small particle component for muzzle flashes, sparks, smoke and explosions.
//
// Emission: `rateOverTime` particles per second while playing, plus `bursts` at fixed times of
// each `duration`-long cycle (repeating when `loop`), plus `Emit(n)` on demand. Each particle
// gets a lifetime, speed, size and colour from the start ranges, moves with gravity and drag,
// and scales its size and colour by the over-lifetime curves. The simulation is plain CPU code
// run by the world's render registry after Update, so particles advance (and `IsAlive`,
// `ParticleCount` answer) headless too. Random numbers come from the system's own generator,
// seeded per world in creation order: effects never disturb the game's random sequence.

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Renderer.h"
#include "engine/core/Vector3.h"

namespace eng {

class Reflector;
class StructReflector;

struct ParticleBurst {
    float time = 0.f;  ///< [Units: s] into the cycle
    int count = 10;
    static void Reflect(StructReflector& r);
};

enum class ParticleShape { Cone, Sphere };
enum class ParticleSpace { World, Local };

class ParticleSystem final : public Renderer {
public:
    struct Particle {
        Vector3 position;  ///< in the simulation space
        Vector3 velocity;  ///< [Units: m/s]
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f;  ///< start size, m
        Color color;       ///< start colour
    };

    ParticleSystem() : Renderer(Kind::Particles) { castShadows = false; }

    float duration = 1.f;  ///< [Units: s] one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float rateOverTime = 10.f;  ///< particles per second while playing
    std::vector<ParticleBurst> bursts;
    float startLifetimeMin = 1.f, startLifetimeMax = 1.f;  ///< [Units: s]
    float startSpeedMin = 2.f, startSpeedMax = 2.f;        ///< [Units: m/s]
    float startSizeMin = 0.3f, startSizeMax = 0.3f;        ///< [Units: m]
    Color startColor = Color::White();
    float gravityModifier = 0.f;  ///< × 9.81 m/s² downwards
    float drag = 0.f;             ///< fraction of speed lost per second
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.f;      ///< [Units: degrees] cone half-angle around the object's +z
    float shapeRadius = 0.1f;     ///< [Units: m] emission area
    ParticleSpace simulationSpace = ParticleSpace::World;
    Curve sizeOverLifetime;                ///< size factor by age 0..1; no keys: 1
    std::vector<Color> colorOverLifetime;  ///< evenly spaced keys multiplying the start colour; none: white
    int maxParticles = 500;
    uint32_t seed = 0;                     ///< 0: one from the world, in creation order

    static void Reflect(Reflector& r);

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    /// Spawns `count` particles now, playing or not (capped by maxParticles).
    void Emit(int count);
    /// Advances by `dt` seconds (the registry calls this once a frame).
    void Simulate(float dt);

    /// Playing, or about to start at the next step (play on awake).
    bool IsPlaying() const { return m_playing || m_playOnStep; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return IsPlaying() || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    /// [Units: s] into the current cycle.
    float CycleTime() const { return m_time; }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// World position, current size and colour of particle i.
    void Evaluate(const Particle& p, Vector3& worldPosition, float& size, Color& color) const;
    /// World-space box of the live particles (sizes included), valid after Simulate.
    const Bounds& WorldBounds() const { return m_bounds; }

protected:
    void OnComponentAwake() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    float Random01();
    float Range(float a, float b) { return a + (b - a) * Random01(); }
    void EmitOne();
    void UpdateBounds();

    std::vector<Particle> m_particles;
    Bounds m_bounds;
    float m_time = 0.f;
    float m_emitCarry = 0.f;
    uint32_t m_rng = 1;
    bool m_playing = false;
    bool m_playOnStep = false;
};

}  // namespace eng
