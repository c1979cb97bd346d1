/*
 * Draws the first chapter's cutscene from simple shapes and plays it on a single timeline that
 * ends at 21. The registered lambda calls BuildChapter1, which makes a Storyboard, fills three
 * pictures in turn and adds movement to the board's timeline. The helpers above it only draw under
 * the parent they are given; the Transform that Lantern returns is what story::Rising moves. All
 * times share one clock, so the pictures (0 to 7, 7 to 14, 14 to 20.5), their captions and their
 * movements must be shifted together.
 */
#include "content/scenes/Chapter1CutsceneScene.h"

#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/SceneMusic.h"
#include "content/scenes/StoryFigures.h"
#include "content/scenes/StoryScenery.h"
#include "content/scenes/Storyboard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"

namespace content {
namespace {

using backdrop::Painter;
using backdrop::Scatter;
using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Transform;
using engine::Vector3;

constexpr float kSquare = -4;  // the square's paving
constexpr Color kNightTop{0.03f, 0.04f, 0.12f}, kNightMiddle{0.09f, 0.10f, 0.26f}, kNightLow{0.30f, 0.17f, 0.26f};
constexpr Color kWall{0.07f, 0.07f, 0.16f}, kWallLit{0.16f, 0.13f, 0.26f};
constexpr Color kWindow{1.0f, 0.72f, 0.36f};

// A paper lantern: a warm rounded body glowing from within, a dark cap and base.
Transform& Lantern(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 at,
                                float size) {
    auto& object = engine::SceneObject::Create("Lantern", &parent);
    object.GetTransform().SetLocalPosition(at);
    Painter p(object.GetTransform(), material);
    ShapeStyle body;
    body.kind = ShapeKind::RoundedBox;
    body.size = {size, size * 1.25f};
    body.cornerRadius = size * 0.42f;
    body.bottom = {1.0f, 0.86f, 0.45f};
    body.top = {1.0f, 0.46f, 0.22f};
    body.glow = size * 1.6f;
    p.Shape("Lantern Body", body, {0, 0});
    ShapeStyle cap;
    cap.size = {size * 0.55f, size * 0.16f};
    cap.bottom = cap.top = {0.25f, 0.10f, 0.08f};
    p.Shape("Lantern Cap", cap, {0, size * 0.66f});
    return object.GetTransform();
}

// Rooftops around the square, their windows lit for the festival.
void Houses(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float fromX, float toX,
            std::uint32_t seed, float shade) {
    Painter p(story::Group(parent, "Houses", {0, 0, z}), material);
    // The random choices for a row come from this one sequence, in the order they are asked for.
    // An added or removed draw therefore changes the houses that come after it.
    Scatter s(seed);
    const Color wall = Color::Lerp(kWall, Color::Black(), shade), lit = Color::Lerp(kWallLit, Color::Black(), shade);
    for (float x = fromX; x < toX;) {
        const float width = s.Range(5, 8);
        const float height = s.Range(5, 10);
        ShapeStyle front;
        front.size = {width, height + 20};
        front.bottom = wall;
        front.top = lit;
        front.rim = 0.08f;
        // The extra 20 of height goes downward: the top edge lands on kSquare + height and the
        // bottom on kSquare - 20. With a height of 6 the wall runs from -24 to 2, so its foot is
        // well under the paving.
        p.Shape("House", front, {x + width * 0.5f, kSquare + height * 0.5f - 10});
        ShapeStyle roof;
        roof.kind = ShapeKind::Wedge;
        roof.size = {width * 0.55f, width * 0.45f};
        roof.bottom = lit;
        roof.top = wall;
        // The halves overlap a little at the ridge, so the peak is one solid point.
        p.Shape("Roof", roof, {x + width * 0.29f, kSquare + height + width * 0.225f});
        p.Shape("Roof", roof, {x + width * 0.71f, kSquare + height + width * 0.225f}, 0, true);
        for (int row = 0; row < 2; ++row) {
            // Window centres start 1.3 from the left edge and stop at least 1 short of the right:
            // a house 5 wide gets columns at 1.3 and 3.5, one 8 wide gets a third at 5.7. About
            // three windows in ten are left out.
            for (float wx = x + 1.3f; wx < x + width - 1; wx += 2.2f) {
                if (s.Chance(0.3f)) continue;
                ShapeStyle window;
                window.kind = ShapeKind::RoundedBox;
                window.size = {0.8f, 1.1f};
                window.cornerRadius = 0.2f;
                // Windows take only 0.6 of the shade, so a row at 0.5 has walls halfway to black
                // but windows just 30 percent of the way.
                window.bottom = window.top = Color::Lerp(kWindow, Color::Black(), shade * 0.6f);
                window.glow = 0.6f;
                p.Shape("Window", window, {wx, kSquare + 2 + static_cast<float>(row) * 2.6f});
            }
        }
        x += width + s.Range(0.2f, 1.5f);
    }
}

// A string of small lanterns sagging between two points.
void Garland(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 from, Vector3 to,
             float sag) {
    // Counts the gaps, not the lights: the loop includes kLights itself, so 12 lights hang, with
    // one on each end point.
    constexpr int kLights = 11;
    for (int i = 0; i <= kLights; ++i) {
        const float t = static_cast<float>(i) / kLights;
        Vector3 at = from + (to - from) * t;
        // A parabola that is zero at both ends and would reach the full sag at t = 0.5. With a sag
        // of 2, the lights at 5/11 and 6/11 drop by about 1.98.
        at.y -= sag * 4 * t * (1 - t);
        const Color c = i % 2 ? Color{1.0f, 0.55f, 0.3f} : Color{1.0f, 0.85f, 0.45f};
        story::Glow(parent, material, at, c, 0.3f, 0.8f);
    }
}

void BuildChapter1() {
    SceneMusic("music_cutscene_loop");
    story::Storyboard board({0, 0, -34}, kNightTop);
    engine::Timeline& tl = board.Timeline();
    const auto& material = board.Material();

    // The square at night, full of lanterns, the first rising into the sky.
    Transform& square = board.Picture("Lantern Square", 0, 7, {-1, -0.5f, -27}, {0.5f, -1, -22});
    story::Sky(square, material, 90, kNightTop, kNightMiddle, kNightLow, -6);
    Houses(square, material, 30, -50, 50, 0x11u, 0.5f);
    Houses(square, material, 10, -30, 30, 0x12u, 0);
    story::Ground(square, material, -60, 60, kSquare, {0.04f, 0.03f, 0.08f}, {0.22f, 0.14f, 0.16f},
                  {0.9f, 0.6f, 0.35f});
    Garland(square, material, {-16, 5, 5}, {2, 6, 5}, 2);
    Garland(square, material, {2, 6, 5}, {18, 4.5f, 5}, 1.6f);
    Scatter s(0x1a7u);
    for (int i = 0; i < 9; ++i) {
        const Vector3 from{s.Range(-12, 12), kSquare + s.Range(1, 3), s.Range(2, 8)};
        const float size = s.Range(0.5f, 0.8f);
        auto& lantern = Lantern(square, material, from, size);
        // Starts run from 0.3 to 4.7 in steps of 0.55 and each climb lasts 8, so all nine lanterns
        // are still rising when the picture ends at 7.
        const double start = 0.3 + i * 0.55;
        const float rise = s.Range(14, 20);
        story::Rising(tl, lantern, from, {from.x + s.Range(-3, 3), from.y + rise, from.z}, start, start + 8, 0.4f);
    }
    story::Girl(square, material, {-1.5f, kSquare, 0}, 1.0f, story::kLookingUp);
    story::Boy(square, material, {0.2f, kSquare, 0}, 1.4f, true);
    board.Caption("The gate opened,\nand a memory came back.", 1.2, 6.6);

    // Close: the child she was, a lantern in her hands, her other hand held fast.
    Transform& hands = board.Picture("Her Lantern", 7, 14, {0, -2.2f, -15}, {0.3f, -2.0f, -12});
    story::Sky(hands, material, 90, kNightTop, kNightMiddle, kNightLow, -6);
    Houses(hands, material, 24, -40, 40, 0x13u, 0.35f);
    story::Ground(hands, material, -40, 40, kSquare, {0.04f, 0.03f, 0.08f}, {0.22f, 0.14f, 0.16f},
                  {0.9f, 0.6f, 0.35f});
    story::Girl(hands, material, {-0.4f, kSquare, 0}, 1.1f, story::kReaching);
    story::Boy(hands, material, {1.6f, kSquare, 0.5f}, 1.5f, true);
    // Held up in her hands, then let go.
    auto& held = Lantern(hands, material, {0.15f, -1.75f, -0.3f}, 0.7f);
    // The first point repeats the position the lantern was made at, so it leaves her hands at 11.5
    // without a jump. The end time of 16 lies past the cut at 14, so it does not come to rest
    // within the picture.
    story::Rising(tl, held, {0.15f, -1.75f, -0.3f}, {-1.5f, 8, -0.3f}, 11.5, 16, 0.3f);
    for (int i = 0; i < 6; ++i) {
        const Vector3 from{-6.0f + i * 2.4f, -5, 6};
        auto& far = Lantern(hands, material, from, 0.45f);
        story::Rising(tl, far, from, {from.x + 1, 10, 6}, 7 + i * 0.5, 14 + i * 0.5, 0.3f);
    }
    board.Caption("Lanterns rising over the square,\nand her hand in someone's.", 8.2, 13.6);

    // The lanterns fill the sky.
    Transform& sky = board.Picture("Lantern Sky", 14, 20.5, {0, 4, -30}, {0, 7, -26});
    story::Sky(sky, material, 90, kNightTop, kNightMiddle, kNightLow, -6);
    Houses(sky, material, 14, -40, 40, 0x14u, 0.2f);
    Scatter r(0x5c1u);
    for (int i = 0; i < 28; ++i) {
        // Starting heights already spread from -2 to 14, so the picture opens on a full sky
        // instead of waiting for the lanterns to arrive.
        const Vector3 from{r.Range(-24, 24), r.Range(-2, 14), r.Range(4, 40)};
        const float size = r.Range(0.5f, 0.9f);
        auto& lantern = Lantern(sky, material, from, size);
        story::Rising(tl, lantern, from, {from.x + r.Range(-2, 2), from.y + r.Range(6, 10), from.z}, 14, 20.5, 0.5f);
    }
    board.Caption("She had been loved here.", 15.2, 20);

    // The next chapter's first level; one that does not ship yet leads to stage select.
    board.LoadStageAt(20.8, "2-1");
    // Comes after the last picture's end at 20.5 and the stage load at 20.8; a longer last picture
    // means moving both of these times.
    board.Finish(21, "watchChapter1");
}

}  // namespace

void RegisterChapter1CutsceneScene() {
    engine::SceneManager::Register(kChapter1CutsceneScene, [](engine::Scene&) { BuildChapter1(); });
}

}  // namespace content
