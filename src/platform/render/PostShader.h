#pragma once

namespace engine::shaders {

// A full-screen triangle from the vertex index alone.
inline constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Lens distortion, chromatic aberration, post-exposure, saturation, vignette and film grain.
inline constexpr const char* kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uAberration;
uniform float uExposure;
uniform float uSaturation;
uniform float uDistortion;
uniform float uGrain;
uniform float uVignette;
uniform float uSeed;
uniform vec2 uAspect;
out vec4 outColor;

float Hash(vec2 p) {
    p = fract(p * vec2(443.897, 441.423));
    p += dot(p, p.yx + 19.19);
    return fract((p.x + p.y) * p.x);
}

vec3 Sample(vec2 uv) {
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return vec3(0.0);
    return texture(uScene, uv).rgb;
}

void main() {
    vec2 centered = (vUv - 0.5) * uAspect;
    float r2 = dot(centered, centered);
    // Positive bulges the middle out; the zoom keeps the picture's edges near the frame's.
    float k = uDistortion * 0.5;
    vec2 bent = centered * (1.0 - k * r2) / (1.0 - k * 0.25);
    vec2 uv = bent / uAspect + 0.5;
    vec2 fringe = (uv - 0.5) * uAberration * 0.03;
    vec3 color = vec3(Sample(uv + fringe).r, Sample(uv).g, Sample(uv - fringe).b);
    color *= exp2(uExposure);
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, 1.0 + uSaturation);
    float edge = length((vUv - 0.5) * 1.41421);
    color *= 1.0 - uVignette * smoothstep(0.35, 1.0, edge);
    color += (Hash(gl_FragCoord.xy + uSeed) - 0.5) * uGrain * 0.25;
    outColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

}  // namespace engine::shaders
