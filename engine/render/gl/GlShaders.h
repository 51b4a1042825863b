#pragma once
// The renderer's GLSL programs. Written once for "#version 330 core" using only what GLSL ES 3.00 has
// too: swapping the first line for "#version 300 es" and a precision line is all a phone build needs.
namespace engine::gl {

// Lit or unlit meshes: one directional light set, up to eight point lights, linear fog.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScale;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uUseTexture;
uniform float uLit;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDir[2];
uniform vec3 uDirectionalColor[2];
uniform int uPointCount;
uniform vec4 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uUseTexture > 0.5) base *= texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 light = uAmbient;
        vec3 shine = vec3(0.0);
        for (int i = 0; i < 2; ++i) {
            if (i >= uDirectionalCount) break;
            vec3 l = -uDirectionalDir[i];
            light += uDirectionalColor[i] * max(dot(n, l), 0.0);
            shine += uDirectionalColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), 48.0) * 0.25;
        }
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i].xyz - vWorld;
            float dist = length(d);
            float k = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
            float fall = k * k;
            vec3 l = d / max(dist, 0.0001);
            light += uPointColor[i] * max(dot(n, l), 0.0) * fall;
            shine += uPointColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.4 * fall;
        }
        rgb = rgb * light + shine;
    }
    rgb += uEmission;
    if (uFog.z > 0.5) {
        float dist = length(uCameraPosition - vWorld);
        float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Batched quads and polygons: sprites, particles, 3D text, backgrounds and the UI. Per vertex: a mode
// (0 the bound texture, 1 coverage from the glyph atlas, 2 the colour alone), so text and plain
// rectangles never break a batch.
inline constexpr const char* kBatchVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBatchFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vMode < 0.5) c *= texture(uTexture, vUv);
    else if (vMode < 1.5) c.a *= texture(uGlyphs, vUv).r;
    if (uFog.z > 0.5) {
        float dist = length(uCameraPosition - vWorld);
        float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

}  // namespace engine::gl
