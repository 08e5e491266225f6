#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace eng {

class Reflector;

enum class LightShadows { None, Hard, Soft };

/// A directional light: it shines along its object's forward axis. The first live one lights
/// the scene and, with shadows on, casts them from a shadow map fitted around the view within
/// `shadowDistance` of the camera.
class Light : public Behaviour {
public:
    Color color{1.f, 0.96f, 0.88f, 1.f};  ///< sRGB
    float intensity = 1.f;                 ///< [Limit: >= 0]
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;          ///< [Limit: 0..1] how dark shadowed light gets
    float shadowDistance = 60.f;           ///< [Units: m] from the camera
    float shadowBias = 0.0015f;            ///< depth offset against self-shadowing

    static void Reflect(Reflector& r);

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
};

}  // namespace eng
