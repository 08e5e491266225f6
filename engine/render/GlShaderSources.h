#pragma once

namespace eng {

/// GLSL 3.30 sources of the built-in shaders. Lighting runs in linear light: colours come in
/// as sRGB, are linearised, lit (Lambert diffuse, a Blinn-Phong highlight, a soft rim,
/// hemisphere ambient, a PCF-filtered shadow map), fogged and encoded back to sRGB.
struct GlShaderSources {
    static const char* const MeshVertex;     ///< instanced meshes and world-space generated geometry
    static const char* const LitFragment;
    static const char* const UnlitFragment;  ///< unlit, transparent, additive, particles
    static const char* const DepthVertex;    ///< shadow casters
    static const char* const DepthFragment;
    static const char* const SkyVertex;      ///< full-screen triangle
    static const char* const SkyFragment;
    static const char* const UiVertex;
    static const char* const UiFragment;
};

}  // namespace eng
