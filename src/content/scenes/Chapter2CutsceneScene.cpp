/*
 * Draws the second chapter's cutscene: three cave pictures with spreading rings, falling drops and
 * captions laid on the board's timeline. BuildChapter2 runs when the registered lambda is called;
 * for each picture it sets the scenery with Vault, Water and Crystals, then adds figures and
 * movement under the same picture Transform. Drip and story::Ripple take the timeline because they
 * animate, while the other helpers defined here only place shapes. Pictures, captions and effects
 * share one clock, so their times must be moved together.
 */
#include "content/scenes/Chapter2CutsceneScene.h"

#include <cmath>
#include <cstdint>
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

constexpr float kFloor = -4;
constexpr Color kDeep{0.01f, 0.03f, 0.08f}, kRock{0.04f, 0.09f, 0.18f}, kRockLit{0.10f, 0.22f, 0.36f};
constexpr Color kCrystal{0.35f, 0.95f, 1.0f}, kCrystalDeep{0.08f, 0.42f, 0.62f};
constexpr Color kEcho{0.55f, 0.95f, 1.0f, 0.9f};

// The cave around the view: a dark vault, hanging rock teeth and the rock at either side.
void Vault(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, std::uint32_t seed,
           float shade) {
    Painter p(story::Group(parent, "Vault", {0, 0, z}), material);
    Scatter s(seed);
    const Color rock = Color::Lerp(kRock, kDeep, shade), lit = Color::Lerp(kRockLit, kDeep, shade);
    ShapeStyle back;
    back.size = {300, 120};
    back.bottom = Color::Lerp(rock, kDeep, 0.3f);
    back.top = kDeep;
    p.Shape("Cave Back", back, {0, 20});
    for (float x = -70; x < 70; x += s.Range(3, 6)) {
        // A stalactite: two mirrored wedges turned point down.
        ShapeStyle half;
        half.kind = ShapeKind::Wedge;
        const float length = s.Range(4, 11);
        const float width = s.Range(0.6f, 1.3f);
        half.size = {width, length};
        half.bottom = rock;
        half.top = lit;
        half.rim = 0.2f;
        const float top = 16 + s.Range(-1, 2);
        // Turning a wedge by 180 degrees also swaps its left and right, so the mirrored half
        // belongs on the left here. With the flags exchanged, the straight edges would face
        // outward instead of meeting in the middle.
        p.Shape("Stalactite", half, {x - width * 0.5f, top - length * 0.5f}, 180, true);
        p.Shape("Stalactite", half, {x + width * 0.5f, top - length * 0.5f}, 180);
    }
    for (float x = -70; x < 70; x += s.Range(5, 9)) {
        ShapeStyle mound;
        mound.kind = ShapeKind::Circle;
        const float r = s.Range(3, 7);
        mound.size = {r * 2, r * 2};
        mound.bottom = kDeep;
        mound.top = rock;
        mound.rim = 0.06f;
        // Sunk by 0.6 of the radius, so 0.4 of it shows above the floor: a radius of 5 gives a
        // mound 2 high.
        p.Shape("Boulder", mound, {x, kFloor - r * 0.6f});
    }
}

// A cluster of crystals growing from a point, glowing cyan.
void Crystals(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 at, float size,
              std::uint32_t seed) {
    Painter p(story::Group(parent, "Crystals", at), material);
    Scatter s(seed);
    for (int i = 0; i < 5; ++i) {
        ShapeStyle shard;
        shard.kind = ShapeKind::Capsule;
        const float h = size * s.Range(0.6f, 1.4f);
        shard.size = {size * s.Range(0.25f, 0.4f), h};
        shard.bottom = kCrystalDeep;
        shard.top = kCrystal;
        shard.rim = 0.6f;
        shard.glow = size * 0.5f;
        const float turn = s.Range(-35, 35);
        const float r = turn * engine::kDegToRad;
        // The offset follows the shard's own turned axis for 0.45 of its length, so the lower end
        // passes the cluster's point by 0.05 h and the five shards overlap at their roots. For h =
        // 2 and a turn of 30 degrees the centre is at about {-0.45, 0.78}.
        p.Shape("Crystal", shard, {-std::sin(r) * h * 0.45f, std::cos(r) * h * 0.45f}, turn);
    }
}

void Water(Transform& parent, const std::shared_ptr<engine::Material>& material, float fromX, float toX) {
    Painter p(parent, material);
    ShapeStyle pool;
    pool.size = {toX - fromX, 30};
    pool.bottom = kDeep;
    pool.top = {0.06f, 0.24f, 0.36f};
    // The pool is 30 high, so its top edge comes out at kFloor - 0.2, the height at which the
    // bright edge line is drawn below. The two offsets must change together.
    p.Shape("Pool", pool, {(fromX + toX) * 0.5f, kFloor - 15.2f});
    ShapeStyle shine;
    shine.kind = ShapeKind::RoundedBox;
    shine.size = {toX - fromX, 0.1f};
    shine.bottom = shine.top = {0.5f, 0.9f, 1.0f, 0.7f};
    shine.glow = 0.3f;
    p.Shape("Pool Edge", shine, {(fromX + toX) * 0.5f, kFloor - 0.2f});
}

// A drop falling from the roof into the pool, again and again.
void Drip(engine::Timeline& timeline, Transform& parent, const std::shared_ptr<engine::Material>& material,
          Vector3 from, double start, double end) {
    auto& drop = story::Glow(parent, material, from, {0.6f, 0.95f, 1.0f}, 0.14f, 0.35f);
    // Falls last 0.9 and start 2.1 apart; the test leaves out a fall that would land within 0.3 of
    // the end. From 0.5 to 7 this gives falls at 0.5, 2.6 and 4.7.
    for (double t = start; t + 1.2 < end; t += 2.1) {
        // The callback runs after Drip has returned, so it holds its own Ref and a copy of the
        // start point, and tests the Ref before use. QuadraticIn speeds the drop up as gravity
        // would: falling from 9, it has come only a quarter of the way, to 5.75, at half time.
        timeline.AddEaseLane().Float(
            t, t + 0.9, from.y, kFloor,
            [d = engine::Ref<engine::SpriteRenderer>(drop), from](float y) {
                if (d) d->GetTransform().SetLocalPosition({from.x, y, from.z});
            },
            engine::Ease::QuadraticIn);
    }
}

void BuildChapter2() {
    SceneMusic("music_cutscene_loop", "ambience_chapter2_loop");
    story::Storyboard board({0, 0, -30}, kDeep);
    engine::Timeline& tl = board.Timeline();
    const auto& material = board.Material();

    // Alone in the dark cave, she hears her name.
    Transform& dark = board.Picture("A Voice In The Dark", 0, 7, {1, -1, -26}, {0, -1.5f, -21});
    Vault(dark, material, 30, 0x21u, 0.5f);
    Vault(dark, material, 12, 0x22u, 0);
    Water(dark, material, -60, 60);
    Crystals(dark, material, {-9, kFloor, 4}, 2.4f, 0x23u);
    Crystals(dark, material, {11, kFloor, 6}, 3.2f, 0x24u);
    story::Girl(dark, material, {2, kFloor, 0}, 1.0f, story::kLookingUp, true);
    for (int i = 0; i < 3; ++i) {
        // Rings start 1.8 apart and last 3.4, so a new one opens before the one before it has
        // ended.
        const double at = 1.0 + i * 1.8;
        story::Ripple(tl, dark, material, {-6, 0, 8}, at, at + 3.4, 9, kEcho);
    }
    Drip(tl, dark, material, {6, 9, 3}, 0.5, 7);
    board.Caption("In the dark, a voice\ncalled her name.", 1.2, 6.6);

    // The voice was her brother's: he finds her by the pool, a lamp in his hand.
    Transform& found = board.Picture("Her Brother", 7, 14, {0, -1.8f, -15}, {0.2f, -2, -12});
    Vault(found, material, 22, 0x25u, 0.4f);
    Water(found, material, -40, 40);
    Crystals(found, material, {-5.5f, kFloor, 2}, 2.2f, 0x26u);
    Crystals(found, material, {5, kFloor, 3}, 1.6f, 0x27u);
    story::Girl(found, material, {0.8f, kFloor, 0}, 1.0f, story::kLookingUp, true);
    story::Boy(found, material, {-1.0f, kFloor, 0.2f}, 1.35f, false);
    story::Glow(found, material, {-0.1f, -2.2f, -0.3f}, {1.0f, 0.85f, 0.5f}, 0.35f, 2.6f);
    for (int i = 0; i < 3; ++i) {
        const double at = 7.5 + i * 2.0;
        story::Ripple(tl, found, material, {-0.8f, -1.3f, 1}, at, at + 3.2, 6, kEcho);
    }
    board.Caption("Her brother's voice, calling\nagain and again.", 8.2, 13.6);

    // The echoes fade into the crystals.
    Transform& echoes = board.Picture("Echoes", 14, 20.5, {0, 1, -28}, {0, 2, -24});
    Vault(echoes, material, 30, 0x28u, 0.45f);
    Vault(echoes, material, 10, 0x29u, 0.1f);
    Water(echoes, material, -60, 60);
    Scatter s(0x2au);
    for (int i = 0; i < 7; ++i) {
        // Drawn in a statement of its own because C++ does not fix the order in which call
        // arguments are evaluated; inside the call, this draw and the one for the size could come
        // in either order.
        const float at = s.Range(2, 10);
        Crystals(echoes, material, {-18 + static_cast<float>(i) * 6, kFloor, at}, s.Range(1.5f, 3.5f), 0x30u + i);
    }
    story::Girl(echoes, material, {-1, kFloor, 0}, 0.9f, story::kStanding);
    story::Boy(echoes, material, {0.3f, kFloor, 0}, 1.25f, true);
    story::Ripple(tl, echoes, material, {0, 0, 4}, 14.5, 19, 16, kEcho);
    Drip(tl, echoes, material, {-7, 10, 5}, 14.2, 20.5);
    board.Caption("He was always the one\nwho found her.", 15.2, 20);

    // The next chapter's first level; one that does not ship yet leads to stage select.
    board.LoadStageAt(20.8, "3-1");
    // The closing order is picture end at 20.5, stage load at 20.8, finish at 21.
    board.Finish(21, "watchChapter2");
}

}  // namespace

void RegisterChapter2CutsceneScene() {
    engine::SceneManager::Register(kChapter2CutsceneScene, [](engine::Scene&) { BuildChapter2(); });
}

}  // namespace content
