#pragma once
// Private to the render module: the GLSL programs GlRenderer draws with.
// Meshes are drawn instanced (placement and colour per instance), lit in
// linear light and written as sRGB.
#include <string>

namespace fl::gl_shaders {

inline const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vTint;
// The colours in linear light, converted here once a vertex rather than
// once a pixel (the conversion is a power, dear on a software renderer).
out vec3 vColorLinear;
flat out vec3 vTintLinear;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // The placement's own turn and stretch: exact for the faces of boxes
    // and wedges however they are scaled, close enough on stretched
    // rounds, and far cheaper per vertex than the inverse transpose.
    vNormal = mat3(model) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vTint = iColor;
    vColorLinear = toLinear(aColor.rgb);
    vTintLinear = toLinear(iColor.rgb);
    gl_Position = uViewProj * w;
})";

// Shared by the lit pass and the shadow pass: where a pixel samples its
// texture (the mesh's coordinates, or projected along the surface every
// uTile metres) and whether alpha testing drops it.
#define FL_SURFACE_UV                                                                   \
    "uniform float uTile;\n"                                                            \
    "vec2 surfaceUv(vec3 n) {\n"                                                        \
    "    if (uTile <= 0.0) return vUv;\n"                                               \
    "    vec3 a = abs(n);\n"                                                            \
    "    if (a.y >= a.x && a.y >= a.z) return vWorld.xz / uTile;\n"                     \
    "    if (a.x >= a.z) return vec2(vWorld.z, -vWorld.y) / uTile;\n"                   \
    "    return vec2(vWorld.x, -vWorld.y) / uTile;\n"                                   \
    "}\n"

// The lit pass's pixels, without its "#version" line: meshFs() puts that
// first and says which variant it is. A software renderer runs both sides
// of a branch, so the ground's layers and the sun's shadow lookups are
// left out of the programs that never take them rather than skipped.
inline const char* kMeshFsBody = "in vec3 vWorld;\n"
                             "in vec3 vNormal;\n"
                             "in vec2 vUv;\n"
                             "in vec4 vColor;\n"
                             "in vec4 vTint;\n"
                             "in vec3 vColorLinear;\n"
                             "flat in vec3 vTintLinear;\n" FL_SURFACE_UV R"(
uniform sampler2D uTex;
#if FL_GROUND
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform int uLayerCount;
#endif
uniform int uUnlit;
uniform float uSpecular;
uniform float uCutoff;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
uniform int uLightType[4];
uniform vec3 uLightPos[4];
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
uniform float uLightCos[4];
uniform int uSun;
#if FL_SHADOWS
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMat;
uniform float uShadowTexel;
uniform float uShadowReach;
#endif
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogLinear; // the fog colour in linear light
uniform vec2 uFogRange;
out vec4 frag;

float sunLit(vec3 n, float distance) {
#if FL_SHADOWS
    // Pushed out along the normal by a texel and a half: no acne on slopes.
    vec4 s = uShadowMat * vec4(vWorld + n * uShadowTexel * 1.5, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    vec2 step = vec2(1.0 / float(textureSize(uShadowMap, 0).x));
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(c.xy + vec2(x, y) * step, c.z - 0.0004));
    float lit = sum / 9.0;
    // Shadows fade out before the edge of their reach instead of stopping.
    return mix(lit, 1.0, smoothstep(uShadowReach * 0.8, uShadowReach, distance));
#else
    return 1.0;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    if (dot(n, v) < 0.0) n = -n; // both sides lit alike
    vec4 base;
#if FL_GROUND
    {
        // Ground: the vertex colour weighs the layers.
        vec4 w = vColor / max(dot(vColor, vec4(1.0)), 1e-4);
        vec2 uv = vWorld.xz / max(uTile, 0.01);
        vec3 g = texture(uLayer0, uv).rgb * w.x;
        if (uLayerCount > 1) g += texture(uLayer1, uv).rgb * w.y;
        if (uLayerCount > 2) g += texture(uLayer2, uv).rgb * w.z;
        if (uLayerCount > 3) g += texture(uLayer3, uv).rgb * w.w;
        base = vec4(g * vTintLinear, 1.0);
    }
#else
    {
        vec4 t = texture(uTex, surfaceUv(n));
        if (uCutoff > 0.0 && t.a < uCutoff) discard;
        base = vec4(vTintLinear * vColorLinear * t.rgb, vTint.a * (uCutoff > 0.0 ? 1.0 : t.a));
    }
#endif
    vec3 c = base.rgb;
    if (uUnlit == 0) {
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        vec3 shine = vec3(0.0);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 l;
            float att = 1.0;
            if (uLightType[i] == 0) {
                l = -uLightDir[i];
                if (i == uSun) att = sunLit(n, distance);
            } else {
                vec3 toLight = uLightPos[i] - vWorld;
                float d = length(toLight);
                l = toLight / max(d, 1e-4);
                att = clamp(1.0 - d / uLightRange[i], 0.0, 1.0);
                if (uLightType[i] == 1) att *= smoothstep(uLightCos[i], mix(uLightCos[i], 1.0, 0.2), dot(-l, uLightDir[i]));
                att *= att;
            }
            float diffuse = max(dot(n, l), 0.0);
            light += uLightColor[i] * diffuse * att;
            if (diffuse > 0.0) shine += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * uSpecular * att;
        }
        c = c * light + shine;
    }
    if (uFog == 1) {
        float f = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        c = mix(c, uFogLinear, f);
    }
    frag = vec4(pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)), base.a);
})";

// The lit pass for ground (layers weighed by the vertex colour) or for
// every other surface, with or without the sun's shadow map.
inline std::string meshFs(bool ground, bool shadows) {
    return std::string("#version 330 core\n#define FL_GROUND ") + (ground ? "1" : "0") + "\n#define FL_SHADOWS " +
           (shadows ? "1" : "0") + "\n" + kMeshFsBody;
}

inline const char* kDepthFs = "#version 330 core\n"
                              "in vec3 vWorld;\n"
                              "in vec3 vNormal;\n"
                              "in vec2 vUv;\n"
                              "in vec4 vColor;\n"
                              "in vec4 vTint;\n" FL_SURFACE_UV R"(
uniform sampler2D uTex;
uniform float uCutoff;
void main() {
    if (uCutoff > 0.0 && texture(uTex, surfaceUv(normalize(vNormal))).a < uCutoff) discard;
})";

#undef FL_SURFACE_UV

// Effect puffs: soft discs turned to the camera, or balls, placed, sized
// and coloured per instance. Colours are as painted (sRGB), unlit.
inline const char* kEffectVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 iPlace; // xyz position, w size
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform int uFacing;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 offset = uFacing == 1 ? (uRight * aPos.x + uUp * aPos.y) : aPos;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProj * vec4(iPlace.xyz + offset * iPlace.w, 1.0);
})";

inline const char* kEffectFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vColor * texture(uTex, vUv); })";

inline const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })";

inline const char* kLineFs = R"(#version 330 core
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; })";

inline const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
})";

// The sky: a gradient from the horizon up, the fog's haze climbing from the
// horizon so the far ground melts into it, and the sun's disc with a glow.
inline const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uHaze;
uniform float uHazeAmount;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;
out vec4 frag;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uEye);
    float t = clamp(dir.y * 2.5, 0.0, 1.0);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uHorizon * 0.8, clamp(-dir.y * 4.0, 0.0, 1.0));
    float haze = uHazeAmount * (1.0 - smoothstep(0.0, 0.3, dir.y));
    c = mix(c, uHaze, haze);
    if (uSunCos < 1.0) {
        float d = dot(dir, uSunDir);
        float disc = smoothstep(uSunCos - 0.00005, uSunCos + 0.00005, d);
        float glow = pow(max(d, 0.0), 80.0) * 0.45 + pow(max(d, 0.0), 8.0) * 0.12;
        c = mix(c + uSunColor * glow, vec3(1.0, 0.97, 0.88), disc);
    }
    frag = vec4(c, 1.0);
})";

inline const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMask;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMask;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMask = aMask;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// Mask 0: tinted picture; 1: glyph coverage; 2: plain colour (whatever
// texture the call has bound).
inline const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMask;
uniform sampler2D uTex;
out vec4 frag;
void main() {
    if (vMask > 1.5) { frag = vColor; return; }
    vec4 t = texture(uTex, vUv);
    frag = vMask > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

} // namespace fl::gl_shaders
