/*
 * Holds the GLSL text of the built-in programs as raw string constants, each vertex text meant to
 * be paired with a fragment text. The mesh vertex stage hands world position, normal, UV and
 * colour to either the lit or the unlit fragment stage, while the depth, sky and UI stages pair
 * among themselves. The text is only compiled at run time, so the C++ compiler sees no mismatch: a
 * varying, uniform or attribute location changed here must also change in its partner stage and in
 * the code that feeds it.
 */
#include "engine/render/GlShaderSources.h"

namespace eng {

// Attributes 4 to 7 are the four columns of the instance's model matrix. With columns of length s,
// m * (n / s²) leaves a factor 1/s per axis: a scale of 2 on x gives 1 / 4 * 2 = 0.5. This holds
// for rotation and scale but not for shear. The 1e-8 floor keeps a zero scale from dividing by
// zero, and vNormal is not unit length, so the fragment stage normalises it.
const char* const GlShaderSources::MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    // Inverse-transpose of rotation x scale without an inverse: divide by the squared scales.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// A negative uProgress turns the cut along U off. uLightDir points the way the light travels and
// must be unit length, since it is negated but not normalised. uShadowMatrix must map to 0..1, as
// its result is used directly as texture coordinates and depth; points outside the box count as
// lit. Light, ambient and fog colours are used as linear values, unlike uColor and uEmission,
// which are converted here. FogFactor is the share of surface colour kept: linear fog from 10 to
// 50 at distance 20 keeps (50 - 20) / 40 = 0.75.
const char* const GlShaderSources::LitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uHasTex;
uniform vec4 uMainST;
uniform sampler2D uMaskTex;
uniform int uHasMask;
uniform vec2 uMaskOffset;
uniform float uProgress;
uniform float uSmoothness;
uniform vec3 uEmission;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowOn;
uniform int uShadowSoft;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform vec4 uFog;
uniform vec3 uFogColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float ShadowLight(vec3 n, float ndl) {
    if (uShadowOn == 0) return 1.0;
    // Push the lookup off the surface along the normal, more where the light grazes it.
    vec3 p = vWorldPos + n * (0.04 * (1.0 - ndl) + 0.01);
    vec4 s = uShadowMatrix * vec4(p, 1.0);
    vec3 c = s.xyz / s.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    c.z -= uShadowBias;
    float lit;
    if (uShadowSoft == 1) {
        // Four taps of the hardware 2x2 comparison filter in a box: a smooth tent over about
        // 3x3 texels for the price of four lookups.
        vec2 t = vec2(uShadowTexel) * 0.75;
        lit = texture(uShadowMap, vec3(c.xy + vec2(-t.x, -t.y), c.z))
            + texture(uShadowMap, vec3(c.xy + vec2(t.x, -t.y), c.z))
            + texture(uShadowMap, vec3(c.xy + vec2(-t.x, t.y), c.z))
            + texture(uShadowMap, vec3(c.xy + vec2(t.x, t.y), c.z));
        lit *= 0.25;
    } else {
        lit = texture(uShadowMap, c);
    }
    // Fade out towards the edge of the shadow box instead of ending in a line.
    vec2 edge = min(c.xy, 1.0 - c.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, mix(1.0 - uShadowStrength, 1.0, lit), fade);
}

float FogFactor(float dist) {
    if (uFog.w < 0.5) return 1.0;
    if (uFog.w < 1.5) return clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    return exp(-uFog.z * dist);
}

void main() {
    if (uProgress >= 0.0 && vUv.x > uProgress) discard;
    vec4 base = uColor * vColor;
    if (uHasTex == 1) base *= texture(uMainTex, vUv * uMainST.xy + uMainST.zw);
    if (uHasMask == 1) base.a *= texture(uMaskTex, vUv + uMaskOffset).r;
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float ndl = max(dot(n, l), 0.0);
    float shadow = ShadowLight(n, ndl);
    vec3 h = normalize(l + v);
    float specPower = mix(8.0, 96.0, uSmoothness);
    float specular = pow(max(dot(n, h), 0.0), specPower) * uSmoothness * 0.5 * ndl;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.3;
    vec3 color = albedo * (ambient + uLightColor * ndl * shadow) + uLightColor * specular * shadow + ambient * rim * (0.4 + 0.6 * shadow);
    color += ToLinear(uEmission);
    color = mix(uFogColor, color, FogFactor(dist));
    oColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

// Nothing is converted to linear here, so uFogColor has to be in the same encoding as uColor,
// unlike in the lit stage. FogFactor is a copy of the lit one and must stay in step with it, or
// lit and unlit surfaces fog differently. The soft dot needs UVs running 0..1 over the quad: alpha
// is full up to r = 0.35, half at 0.675 and zero from 1.0, so the corners at r = 1.41 vanish.
// Additive fog works through alpha and so needs a blend that weights the source by it.
const char* const GlShaderSources::UnlitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uHasTex;
uniform vec4 uMainST;
uniform sampler2D uMaskTex;
uniform int uHasMask;
uniform vec2 uMaskOffset;
uniform float uProgress;
uniform int uSoft;
uniform int uAdditive;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;

float FogFactor(float dist) {
    if (uFog.w < 0.5) return 1.0;
    if (uFog.w < 1.5) return clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    return exp(-uFog.z * dist);
}

void main() {
    if (uProgress >= 0.0 && vUv.x > uProgress) discard;
    vec4 base = uColor * vColor;
    if (uHasTex == 1) base *= texture(uMainTex, vUv * uMainST.xy + uMainST.zw);
    if (uHasMask == 1) base.a *= texture(uMaskTex, vUv + uMaskOffset).r;
    if (uSoft == 1) {
        // A round, soft-edged dot for particles without a texture.
        float r = length(vUv * 2.0 - 1.0);
        base.a *= 1.0 - smoothstep(0.35, 1.0, r);
    }
    float f = FogFactor(length(uCameraPos - vWorldPos));
    // Fog hides additive light instead of tinting it.
    if (uAdditive == 1) base.a *= f; else base.rgb = mix(uFogColor, base.rgb, f);
    oColor = base;
}
)";

// Uses the same attribute locations as the mesh vertex stage, so a vertex array set up for one
// also serves the other. The position must be built from the same model columns, or shadows would
// part from their casters.
const char* const GlShaderSources::DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Has no colour output; the depth value is written by the fixed pipeline without any shader code.
const char* const GlShaderSources::DepthFragment = R"(#version 330 core
void main() {}
)";

// Needs a draw of three vertices and no attributes: gl_VertexID 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3), one triangle that covers the whole screen. With z = w = 1 it lies exactly on the far
// plane, so over a depth buffer cleared to 1 a GL_LESS test would reject it where GL_LEQUAL lets
// it through.
const char* const GlShaderSources::SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes and takes the direction between them, which
// cancels out the camera position. Under an orthographic projection all those directions are
// equal, so the sky becomes one flat colour. Exponents below 1 pull the colour quickly away from
// the horizon: at y = 0.1 the top colour already has a share of 0.28, and at y = -0.1 the ground
// colour has 0.45.
const char* const GlShaderSources::SkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(y, 0.0, 1.0), 0.55))
                      : mix(uSkyHorizon, uSkyGround, pow(clamp(-y, 0.0, 1.0), 0.35));
    oColor = vec4(c, 1.0);
}
)";

// Canvas UI: positions are screen pixels (bottom-left origin) scaled to the target. Colours are
// written as authored, like everything else the renderer draws (no linear conversion on output).
const char* const GlShaderSources::UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uToTarget;
uniform vec2 uTargetSize;
uniform float uDepth;
uniform int uSnap;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 p = aPosition * uToTarget;
    // Glyph quads land on whole pixels so their texels map 1:1 at unit scale (crisp text).
    if (uSnap == 1) p = floor(p + 0.5);
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(p / uTargetSize * 2.0 - 1.0, uDepth, 1.0);
}
)";

// uPremultiplied must agree with the blend function in force, which GlUiPass::DrawSpan switches
// together with it. A premultiplied texel of 0.5 in all channels under a white vertex colour with
// alpha 0.5 gives 0.25 in all channels, so it still fits a GL_ONE source factor.
const char* const GlShaderSources::UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uMainTex;
uniform int uPremultiplied;
void main() {
    vec4 t = texture(uMainTex, vUv);
    // Straight alpha: blended as src.a / 1 - src.a. Premultiplied textures (camera images)
    // carry their coverage in rgb already; the vertex colour is premultiplied to match.
    if (uPremultiplied == 1) oColor = vec4(t.rgb * vColor.rgb * vColor.a, t.a * vColor.a);
    else oColor = t * vColor;
}
)";

}  // namespace eng
