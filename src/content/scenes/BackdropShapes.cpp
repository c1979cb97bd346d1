/*
 * Draws columns, arches, walls, hills, ground and skies out of simple shapes. A builder function
 * works out positions and sizes, Tones turns the heights a stone piece spans into gradient
 * colours, and Painter makes one sprite object per shape under its layer. Scatter supplies the
 * variation, and its state moves on with each draw. The order and number of draws therefore decide
 * the picture: one extra draw changes what all later pieces fed by the same Scatter look like.
 */
#include "content/scenes/BackdropShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "effects/BackgroundRoot.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace content::backdrop {

engine::Transform& MakeLayer(const char* name, engine::Transform& folder, float z) {
    auto& layer = engine::SceneObject::Create(name, &folder);
    layer.GetTransform().SetLocalPosition({0, 0, z});
    return layer.GetTransform();
}

engine::ShapeStyle Glow(engine::Color color, float core, float reach) {
    engine::ShapeStyle style;
    style.kind = engine::ShapeKind::Circle;
    style.size = {core, core};
    style.bottom = style.top = color;
    style.glow = reach;
    return style;
}

using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Vector2;

void BuildBackdrop(const char* name, const char* materialName,
                   const std::function<void(engine::Transform& folder, const std::shared_ptr<engine::Material>&)>& layers) {
    const auto material = std::make_shared<engine::Material>(materialName);
    auto& rootObject = engine::SceneObject::Create(name);
    rootObject.Deactivate();
    auto& folder = engine::SceneObject::Create("Backdrop", &rootObject.GetTransform());
    // Called once, before this function returns, and not kept, so the callback may capture the
    // caller's locals by reference.
    layers(folder.GetTransform(), material);
    rootObject.Attach<BackgroundRoot>().folder = folder;
    rootObject.Activate();
}

Color Tones::At(float y) const {
    // The floor of 1e-3 avoids a division by zero when both heights are equal. With lowY 0 and
    // highY 10, a height of 2.5 gives 0.25, while -5 is clamped to the low colour.
    const float t = std::clamp((y - lowY) / std::max(highY - lowY, 1e-3f), 0.0f, 1.0f);
    return Color::Lerp(low, high, t);
}

// Only the two ends are sampled. In a layer graded from 0 to 10, a piece from 0 to 5 runs from the
// low colour to the halfway blend.
ShapeStyle Tones::Stone(ShapeKind kind, Vector2 size, float bottomY, float topY, float corner) const {
    ShapeStyle style;
    style.kind = kind;
    style.size = size;
    style.cornerRadius = corner;
    style.bottom = At(bottomY);
    style.top = At(topY);
    style.rim = rim;
    return style;
}

// Needs a seed other than zero: zero shifts and xors to itself, so each draw would return `low`.
float Scatter::Range(float low, float high) {
    // A 32-bit xorshift: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly, and the fraction stays below 1. A
    // state of 0x80000000 gives 0.5, so Range(1, 2.4) returns 1.7.
    return low + (high - low) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

// The layer is held by reference and has to outlive the painter.
Painter::Painter(engine::Transform& layer, std::shared_ptr<engine::Material> material)
    : layer_(layer), material_(std::move(material)) {}

engine::SpriteRenderer& Painter::Shape(const char* name, const ShapeStyle& style, Vector2 at, float turn,
                                       bool mirrored) {
    auto& object = engine::SceneObject::Create(name, &layer_);
    engine::Transform& t = object.GetTransform();
    // Depth comes from the layer alone; pieces sit at z 0 within it.
    t.SetLocalPosition({at.x, at.y, 0});
    if (turn != 0) t.SetLocalEulerAngles({0, 0, turn});
    if (mirrored) t.SetLocalScale({-1, 1, 1});
    auto& sprite = object.Attach<engine::SpriteRenderer>();
    sprite.SetStyle(style);
    sprite.SetMaterial(material_);
    sprite.SetSortingLayer(kSortingLayer);
    return sprite;
}

void Column(Painter& p, const Tones& t, float x, float baseY, float height, float width, bool broken, Scatter& s) {
    const float plinth = width * 0.35f;
    p.Shape("Column Plinth", t.Stone(ShapeKind::RoundedBox, {width * 1.5f, plinth}, baseY, baseY + plinth, 0.1f),
            {x, baseY + plinth * 0.5f});
    const float shaftBottom = baseY + plinth;
    // The 0.55 leaves room for the capital (0.35) and the slab (0.2). At base 0, height 10 and
    // width 2 the shaft ends at 8.9, the capital at 9.6 and the slab at 10. A broken shaft takes
    // the full height, and its wedge rises above that.
    const float shaftTop = baseY + height - (broken ? 0 : width * 0.55f);
    const float shaft = shaftTop - shaftBottom;
    p.Shape("Column Shaft", t.Stone(ShapeKind::RoundedBox, {width, shaft}, shaftBottom, shaftTop, 0.08f),
            {x, shaftBottom + shaft * 0.5f});
    // Fluting: two grooves a shade darker than the stone.
    for (const float side : {-0.22f, 0.22f}) {
        ShapeStyle groove = t.Stone(ShapeKind::Capsule, {width * 0.09f, shaft * 0.86f}, shaftBottom, shaftTop);
        groove.bottom = Color::Lerp(groove.bottom, Color::Black(), 0.25f);
        groove.top = Color::Lerp(groove.top, Color::Black(), 0.25f);
        groove.rim = 0;
        p.Shape("Column Groove", groove, {x + side * width, shaftBottom + shaft * 0.5f});
    }
    // Only a broken column draws from the Scatter, twice, so switching `broken` changes the pieces
    // that come after it.
    if (broken) {
        // The snapped end: a slanted wedge, sloping either way.
        const float rise = width * s.Range(0.5f, 1.1f);
        p.Shape("Column Break", t.Stone(ShapeKind::Wedge, {width, rise}, shaftTop, shaftTop + rise),
                {x, shaftTop + rise * 0.5f}, 0, s.Chance(0.5f));
        return;
    }
    const float capital = width * 0.35f;
    p.Shape("Column Capital", t.Stone(ShapeKind::RoundedBox, {width * 1.35f, capital}, shaftTop, shaftTop + capital, 0.12f),
            {x, shaftTop + capital * 0.5f});
    const float slab = width * 0.2f;
    p.Shape("Column Abacus",
            t.Stone(ShapeKind::RoundedBox, {width * 1.7f, slab}, shaftTop + capital, shaftTop + capital + slab, 0.05f),
            {x, shaftTop + capital + slab * 0.5f});
}

void Arch(Painter& p, const Tones& t, float x, float baseY, float span, float pillarHeight, float width,
          int stonesLeft) {
    for (const float side : {-0.5f, 0.5f}) {
        const float px = x + side * span;
        p.Shape("Arch Pillar", t.Stone(ShapeKind::RoundedBox, {width, pillarHeight}, baseY, baseY + pillarHeight, 0.1f),
                {px, baseY + pillarHeight * 0.5f});
        const float impost = width * 0.3f;
        // Sits inside the pillar's top end, so the half circle still springs from pillarHeight.
        p.Shape("Arch Impost",
                t.Stone(ShapeKind::RoundedBox, {width * 1.3f, impost}, baseY + pillarHeight - impost,
                        baseY + pillarHeight, 0.06f),
                {px, baseY + pillarHeight - impost * 0.5f});
    }
    // Voussoirs on a half circle from the left pillar over to the right one.
    constexpr int kStones = 9;
    const float radius = span * 0.5f;
    const Vector2 centre{x, baseY + pillarHeight};
    // Each stone gets nine tenths of its share of the arc, leaving gaps. A span of 6 gives 3.14 *
    // 3 / 9 * 0.9, about 0.94.
    const float length = engine::kPi * radius / kStones * 0.9f;
    for (int i = 0; i < std::min(stonesLeft, kStones); ++i) {
        // Stone 0 stands at 170 degrees, each next one 20 less: stone 4 at 90 is the keystone,
        // stone 8 at 10. Taking off 90 for the turn lays the keystone flat. A count of zero or
        // less leaves just the pillars.
        const float angle = engine::kPi * (1.0f - (static_cast<float>(i) + 0.5f) / kStones);
        const Vector2 at{centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius};
        const float thickness = i == kStones / 2 ? width * 1.15f : width;  // the keystone stands out
        p.Shape("Arch Stone",
                t.Stone(ShapeKind::RoundedBox, {length, thickness}, at.y - thickness * 0.5f, at.y + thickness * 0.5f,
                        0.08f),
                at, angle * engine::kRadToDeg - 90.0f);
    }
}

void Wall(Painter& p, const Tones& t, float x, float baseY, float length, float height, Scatter& s) {
    p.Shape("Wall", t.Stone(ShapeKind::RoundedBox, {length, height}, baseY, baseY + height, 0.1f),
            {x, baseY + height * 0.5f});
    // Courses of stone: thin darker seams across the wall.
    for (float y = baseY + 1.1f; y < baseY + height - 0.4f; y += 1.1f) {
        // A wall 4 high gets seams at 1.1, 2.2 and 3.3; the 0.4 margin keeps them off the top
        // edge.
        ShapeStyle seam = t.Stone(ShapeKind::RoundedBox, {length * 0.96f, 0.08f}, y, y);
        seam.bottom = seam.top = Color::Lerp(t.At(y), Color::Black(), 0.3f);
        seam.rim = 0;
        p.Shape("Wall Seam", seam, {x, y});
    }
    // The ragged top: steps of broken blocks.
    float left = x - length * 0.5f;
    while (left < x + length * 0.5f - 0.5f) {
        // Cut to what is left, so no block overhangs the end. Each pass advances by more than 0.5,
        // which ends the loop, and a remainder of 0.5 or less stays bare.
        const float w = std::min(s.Range(1.0f, 2.4f), x + length * 0.5f - left);
        const float h = s.Range(0.3f, 1.6f);
        const float top = baseY + height;
        p.Shape("Wall Block", t.Stone(ShapeKind::RoundedBox, {w, h}, top, top + h, 0.12f), {left + w * 0.5f, top + h * 0.5f});
        left += w;
    }
}

void Rubble(Painter& p, const Tones& t, float x, float baseY, float size, Scatter& s) {
    const float h = size * s.Range(0.5f, 0.8f);
    // Centred at 0.45 of its height, the block sinks slightly into the ground, which hides the
    // tilted lower edge. At height 1.2 it reaches 0.06 below baseY before turning.
    p.Shape("Rubble", t.Stone(ShapeKind::RoundedBox, {size, h}, baseY, baseY + h, size * 0.15f),
            {x, baseY + h * 0.45f}, s.Range(-12.0f, 12.0f));
}

void Sky(Painter& p, const SkyBands& sky) {
    ShapeStyle upper;
    upper.size = {sky.width, sky.upperHeight};
    upper.bottom = sky.middle;
    upper.top = sky.top;
    p.Shape("Sky Upper", upper, {0, sky.upperY});
    // Copied so both bands share width and kind. The caller picks centres that let them meet:
    // heights 40 and 30 at 15 and -18 put the edges at -5 and -3, overlapping by 2.
    ShapeStyle lower = upper;
    lower.size = {sky.width, sky.lowerHeight};
    lower.bottom = sky.low;
    lower.top = sky.middle;
    p.Shape("Sky Lower", lower, {0, sky.lowerY});
}

// A whole circle, shaded over its full height: with top 5 and radius 10 it spans -15 to 5, so a
// cap showing above the ground has colours near the top's.
void Hill(Painter& p, const Tones& t, float x, float topY, float radius) {
    p.Shape("Hill", t.Stone(ShapeKind::Circle, {radius * 2, radius * 2}, topY - radius * 2, topY), {x, topY - radius});
}

void Ground(Painter& p, const Tones& t, float fromX, float toX, float topY, Scatter& s) {
    constexpr float kDepth = 40;  // far below any view
    // Low mounds first, so the ground's own edge runs between them.
    for (float x = fromX; x < toX; x += s.Range(14, 30)) {
        // Drawn in its own statement because the call below draws too, and argument order is not
        // fixed. A mound of radius 10 rising 1 above the ground shows about 8.7 across.
        const float radius = s.Range(6, 14);
        Hill(p, t, x, topY + s.Range(0.4f, 1.8f), radius);
    }
    // Needs fromX below toX. Mounds reach at most 27.6 below topY, so a depth of 40 covers their
    // undersides.
    p.Shape("Ground", t.Stone(ShapeKind::RoundedBox, {toX - fromX, kDepth}, topY - kDepth, topY, 0.5f),
            {(fromX + toX) * 0.5f, topY - kDepth * 0.5f});
}

}  // namespace content::backdrop
