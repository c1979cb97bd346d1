/*
 * Draws one row of birches by walking x across the range and giving each stop a trunk, bark marks
 * and perhaps leaves. The colours are mixed towards the mist once, before the loop, so the whole
 * row shares one depth of haze. All variation comes from a single seeded Scatter, so an extra draw
 * for one tree changes every tree after it.
 */
#include "content/scenes/BirchForest.h"

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/StoryScenery.h"
#include "platform/scene/SceneObject.h"

namespace content::story {

using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;

void Birches(engine::Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float fromX,
             float toX, float groundY, float shade, std::uint32_t seed, Color mist) {
    backdrop::Painter p(Group(parent, "Birches", {0, 0, z}), material);
    backdrop::Scatter s(seed);
    const Color bark = Color::Lerp({0.93f, 0.93f, 0.88f}, mist, shade);
    const Color barkLow = Color::Lerp({0.62f, 0.66f, 0.62f}, mist, shade);
    const Color mark = Color::Lerp({0.12f, 0.13f, 0.12f}, mist, shade);
    const Color leaves = Color::Lerp({0.58f, 0.66f, 0.38f}, mist, shade);
    // Farther rows are sparser, so the forest thins into the mist rather than crowding.
    const float spread = 1 + z / 50;
    // At z 50 the spread is 2, so trunks stand 6 to 14 apart instead of 3 to 7. Keep z above -50,
    // where the step reaches zero and x would stop advancing.
    for (float x = fromX; x < toX; x += s.Range(3, 7) * spread) {
        const float width = s.Range(0.45f, 0.9f) * (1.2f - shade * 0.4f);
        const float height = 60;
        ShapeStyle trunk;
        trunk.kind = ShapeKind::RoundedBox;
        trunk.size = {width, height};
        trunk.cornerRadius = width * 0.3f;
        trunk.bottom = barkLow;
        trunk.top = bark;
        trunk.rim = 0.2f;
        const float lean = s.Range(-2.5f, 2.5f);
        // The centre sits 29 above the ground, so an upright trunk runs from 1 below groundY,
        // hiding its foot, to 59 above.
        p.Shape("Birch", trunk, {x, groundY + height * 0.5f - 1}, lean);
        // The dark marks of birch bark, up the trunk.
        for (float y = groundY + s.Range(0.5f, 2); y < groundY + 24; y += s.Range(1.4f, 3.2f)) {
            ShapeStyle stripe;
            stripe.kind = ShapeKind::Capsule;
            stripe.size = {width * s.Range(0.35f, 0.8f), s.Range(0.08f, 0.16f)};
            stripe.bottom = stripe.top = mark;
            const float side = s.Range(-0.2f, 0.2f) * width;
            p.Shape("Bark Mark", stripe, {x + side - (y - groundY) * lean * engine::kDegToRad, y}, lean);
        }
        // A few small leaves along the upper trunk; the crowns are above the view.
        for (int i = 0; i < 2; ++i) {
            // Two tries at 0.35 leave about 42 percent of the trunks bare.
            if (!s.Chance(0.35f)) continue;
            ShapeStyle leaf;
            leaf.kind = ShapeKind::Circle;
            const float r = s.Range(0.35f, 0.7f);
            leaf.size = {r * 2.2f, r * 1.4f};
            leaf.bottom = Color::Lerp(leaves, Color::Black(), 0.15f);
            leaf.top = leaves;
            const float y = groundY + s.Range(9, 22);
            const float side = s.Chance(0.5f) ? 1.0f : -1.0f;
            p.Shape("Leaves", leaf, {x + side * (width * 0.5f + r * 0.8f) - (y - groundY) * lean * engine::kDegToRad, y});
        }
    }
}

}  // namespace content::story
