#pragma once

namespace engine::shaders {

// Interface quads in pixels: rounded boxes and circles by signed distance, filled or, with a
// ring width (vFill.y), as an outline of that same shape; glyphs from the atlas; and a
// clockwise radial fill from twelve o'clock. Premultiplied alpha out.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec2 aFill;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
out vec2 vLocal;
flat out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
in vec2 vLocal;
flat in vec2 vFill;
uniform sampler2D uGlyphs;
out vec4 outColor;

float RoundedBox(vec2 p, vec2 h, float r) {
    r = min(r, min(h.x, h.y));
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    int mode = int(vShape.x + 0.5);
    float coverage;
    if (mode == 2) {
        coverage = texture(uGlyphs, vUv).r;
    } else {
        vec2 h = vShape.zw;
        float d = mode == 1 ? length(vLocal) - min(h.x, h.y) : RoundedBox(vLocal, h, vShape.y);
        if (vFill.y > 0.0) d = abs(d + vFill.y * 0.5) - vFill.y * 0.5;
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (vFill.x < 1.0) {
            float turn = atan(vLocal.x, vLocal.y) / 6.2831853;
            if (turn < 0.0) turn += 1.0;
            if (turn > vFill.x) coverage = 0.0;
        }
    }
    float a = vColor.a * coverage;
    outColor = vec4(vColor.rgb * a, a);
}
)";

}  // namespace engine::shaders
