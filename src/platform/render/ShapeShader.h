/*
 * Holds the two GLSL stages that SceneRenderer links for its shapes; ShaderProgram puts the
 * version line in front, so neither source may carry one. The vertex stage projects the quad
 * corners from ShapeBatch and passes the style through. The fragment stage turns the local
 * position into a signed distance d, negative inside, and derives fill, rim and glow from it.
 * aShape holds kind, corner radius, glow and rim in that order, and the locations must match the
 * mesh layout in SceneRenderer::Start.
 */
#pragma once

namespace engine::shaders {

// Signed-distance shapes in world space: rounded boxes, circles, capsules and wedges, filled
// with a vertical gradient, lit along the inner edge and glowing outside. Output is
// premultiplied alpha. With uMaskPass set it only marks the covered pixels (for the stencil).
inline constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aBottom;
layout(location = 4) in vec4 aTop;
layout(location = 5) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vLocal;
flat out vec2 vHalf;
out vec4 vBottom;
out vec4 vTop;
flat out vec4 vShape;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vBottom = aBottom;
    vTop = aTop;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The kind numbers follow the order of ShapeKind; 0 and unknown values give a rounded box. Fill
// drops from 1 to 0 over about one pixel, with 0.5 at d = 0. The mask pass discards whatever is
// below that, because even a transparent fragment would write the stencil; glow therefore never
// counts as mask. The gradient runs from 0 at local y = -half to 1 at +half. The halo falls off by
// the square: with glow 0.4 and d = 0.2, x is 0.5 and the halo 0.25 * 0.55 = 0.1375 before
// emission and alpha.
inline constexpr const char* kShapeFragment = R"(
in vec2 vLocal;
flat in vec2 vHalf;
in vec4 vBottom;
in vec4 vTop;
flat in vec4 vShape;
uniform vec4 uTint;
uniform float uAlpha;
uniform float uFresnel;
uniform float uEmission;
uniform int uMaskPass;
out vec4 outColor;

float RoundedBox(vec2 p, vec2 h, float r) {
    r = min(r, min(h.x, h.y));
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Capsule(vec2 p, vec2 h) {
    float r = min(h.x, h.y);
    vec2 a = h.x > h.y ? vec2(h.x - r, 0.0) : vec2(0.0, h.y - r);
    vec2 pa = p + a;
    vec2 ba = 2.0 * a;
    float t = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-8), 0.0, 1.0);
    return length(pa - ba * t) - r;
}
float Wedge(vec2 p, vec2 h) {
    vec2 p0 = vec2(-h.x, -h.y), p1 = vec2(h.x, -h.y), p2 = vec2(h.x, h.y);
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

void main() {
    int kind = int(vShape.x + 0.5);
    float d;
    if (kind == 1) d = length(vLocal) - min(vHalf.x, vHalf.y);
    else if (kind == 2) d = Capsule(vLocal, vHalf);
    else if (kind == 3) d = Wedge(vLocal, vHalf);
    else d = RoundedBox(vLocal, vHalf, vShape.y);
    float aa = max(fwidth(d), 1e-5);
    float fill = clamp(0.5 - d / aa, 0.0, 1.0);
    if (uMaskPass == 1) {
        if (fill < 0.5) discard;
        outColor = vec4(0.0);
        return;
    }
    float t = clamp(vLocal.y / max(2.0 * vHalf.y, 1e-5) + 0.5, 0.0, 1.0);
    vec4 base = mix(vBottom, vTop, t) * uTint;
    float alpha = base.a * uAlpha;
    float rimWidth = max(min(min(vHalf.x, vHalf.y) * 0.5, 0.25), 1e-4);
    float rim = clamp(vShape.w, 0.0, 1.0) * (1.0 - smoothstep(0.0, rimWidth, -d));
    // "_Fresnel" is the falloff power of a light reaching in from the edge to the centre: a
    // large power keeps it a thin rim, a small one floods the shape; 0 draws none.
    if (uFresnel > 0.0) {
        float edge = clamp(1.0 + d / max(min(vHalf.x, vHalf.y), 1e-4), 0.0, 1.0);
        rim = max(rim, pow(edge, uFresnel));
    }
    vec3 color = base.rgb * (1.0 + uEmission) + rim * mix(base.rgb, vec3(1.0), 0.6);
    float glowReach = vShape.z;
    float halo = 0.0;
    if (glowReach > 0.0 && d > 0.0) {
        float x = clamp(d / glowReach, 0.0, 1.0);
        halo = (1.0 - x) * (1.0 - x) * 0.55 * (1.0 + uEmission) * alpha * (1.0 - fill);
    }
    vec3 premultiplied = color * alpha * fill + base.rgb * halo;
    outColor = vec4(min(premultiplied, vec3(1.0)), clamp(alpha * fill + halo, 0.0, 1.0));
}
)";

}  // namespace engine::shaders
