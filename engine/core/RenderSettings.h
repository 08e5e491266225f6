#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace eng {

class Reflector;

enum class FogMode { Linear, Exponential };

/// The world's ambient light, fog and sky. The first live one counts; without one the
/// renderer uses these defaults. All colours sRGB.
class RenderSettings : public Behaviour {
public:
    Color ambientSky{0.62f, 0.70f, 0.82f, 1.f};     ///< ambient from above
    Color ambientGround{0.36f, 0.33f, 0.30f, 1.f};  ///< ambient from below
    float ambientIntensity = 0.55f;

    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.78f, 0.85f, 0.92f, 1.f};
    float fogStart = 30.f;     ///< [Units: m] linear fog begins
    float fogEnd = 120.f;      ///< [Units: m] linear fog is full
    float fogDensity = 0.01f;  ///< exponential fog, per metre

    Color skyTop{0.33f, 0.55f, 0.85f, 1.f};
    Color skyHorizon{0.78f, 0.85f, 0.92f, 1.f};
    Color skyGround{0.55f, 0.55f, 0.55f, 1.f};

    static void Reflect(Reflector& r);
    /// The values the renderer falls back to.
    static const RenderSettings& Defaults();

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

}  // namespace eng
