/*
 * Builds the shared backgrounds of the pictures and the moving lights in them. Sky and Ground
 * place still shapes once, while Ripple, Rising and FadeIn each add a lane of their own to the
 * timeline and do their work in its callback. Those callbacks hold Refs and test them, so a light
 * that is gone is skipped.
 */
#include "content/scenes/StoryScenery.h"

#include <cmath>
#include <vector>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/StoryFigures.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/Timeline.h"

namespace content::story {

using engine::Color;
using engine::ShapeStyle;
using engine::Transform;
using engine::Vector3;

Transform& Group(Transform& parent, const char* name, Vector3 at) {
    auto& object = engine::SceneObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    return object.GetTransform();
}

void Sky(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, Color top, Color middle,
         Color low, float horizon) {
    backdrop::Painter p(Group(parent, "Sky", {0, 0, z}), material);
    // With 90 and 80 as the bands' heights and the values after them as centres, the upper band
    // ends at horizon + 6 and the lower begins at horizon + 10, an overlap of 4 around the seam.
    backdrop::Sky(p, {top, middle, low, 400, 90, horizon + 8 + 43, 80, horizon + 10 - 40});
}

void Ground(Transform& parent, const std::shared_ptr<engine::Material>& material, float fromX, float toX, float topY,
            Color deep, Color lit, Color edge) {
    backdrop::Painter p(parent, material);
    const float mid = (fromX + toX) * 0.5f;
    ShapeStyle below;
    below.size = {toX - fromX, 40};
    below.bottom = below.top = deep;
    // Its top lies at topY - 7.5, half a unit inside the lit face that ends at topY - 8. Both are
    // `deep` there, so the join doesn't show. `fromX` must be less than `toX` for a positive
    // width.
    p.Shape("Ground Deep", below, {mid, topY - 8 - 19.5f});
    ShapeStyle face;
    face.size = {toX - fromX, 8};
    face.bottom = deep;
    face.top = lit;
    face.rim = 0.1f;
    p.Shape("Ground", face, {mid, topY - 4});
    ShapeStyle top;
    top.kind = engine::ShapeKind::RoundedBox;
    top.size = {toX - fromX, 0.14f};
    top.cornerRadius = 0.07f;
    top.bottom = top.top = edge;
    top.glow = 0.3f;
    p.Shape("Ground Edge", top, {mid, topY});
}

void Ripple(engine::Timeline& timeline, Transform& parent, const std::shared_ptr<engine::Material>& material,
            Vector3 centre, double start, double end, float radius, Color color) {
    constexpr int kDots = 18;
    std::vector<engine::Ref<engine::SpriteRenderer>> dots;
    for (int i = 0; i < kDots; ++i) {
        auto& dot = Glow(parent, material, centre, color, 0.16f, 0.5f);
        // Hidden at once, or the dots would sit visibly at the centre until `start`.
        dot.SetColor({1, 1, 1, 0});
        dots.emplace_back(dot);
    }
    timeline.AddEaseLane().Float(
        start, end, 0, 1,
        [dots = std::move(dots), centre, radius](float t) {
            const float r = radius * t;
            // Zero at both ends, so the ring appears and vanishes softly; the second factor dims
            // it as it widens. At t = 0.5 alpha is 1 * 0.75.
            const float alpha = std::sin(t * engine::kPi) * (1 - t * 0.5f);
            for (std::size_t i = 0; i < dots.size(); ++i) {
                engine::SpriteRenderer* dot = dots[i].Get();
                if (!dot) continue;
                const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(dots.size());
                dot->GetTransform().SetLocalPosition(
                    {centre.x + std::cos(a) * r, centre.y + std::sin(a) * r * 0.8f, centre.z});
                dot->SetColor({1, 1, 1, alpha});
            }
        },
        engine::Ease::QuadraticOut);
}

// Replaces the light's local position. The sway is phased by `from.x`, so lights starting apart
// don't swing in step. It isn't zero at the ends: with from.x = 1 the light starts 0.84 * `sway`
// to the side of `from`.
void Rising(engine::Timeline& timeline, Transform& light, Vector3 from, Vector3 to, double start, double end,
            float sway) {
    timeline.AddEaseLane().Float(
        start, end, 0, 1,
        [object = engine::Ref<engine::SceneObject>(light.Object()), from, to, sway](float f) {
            if (!object) return;
            Vector3 at = from + (to - from) * f;
            at.x += std::sin(f * 9.0f + from.x) * sway;
            object->GetTransform().SetLocalPosition(at);
        });
}

void FadeIn(engine::Timeline& timeline, engine::SpriteRenderer& light, double start) {
    light.SetColor({1, 1, 1, 0});
    timeline.AddEaseLane().Float(start, start + 1, 0, 1, [t = engine::Ref<engine::SpriteRenderer>(light)](float a) {
        if (t) t->SetColor({1, 1, 1, a});
    });
}

}  // namespace content::story
