/*
 * Draws the third chapter's cutscene: a figure walks to the right through a misty birch wood in
 * three pictures, the last with a house. For each picture BuildChapter3 has Forest lay the whole
 * background, adds a Girl figure and passes the Transform it gets back to Walk, which moves it
 * through the board's timeline. The start point given to Girl and to Walk must agree, and each
 * walk lasts exactly as long as its picture, so a change to one means a change to the other.
 */
#include "content/scenes/Chapter3CutsceneScene.h"

#include <cmath>
#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/BirchForest.h"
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
using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Transform;
using engine::Vector3;

constexpr float kPath = -4;
constexpr Color kMist{0.62f, 0.70f, 0.64f};
constexpr Color kMorningTop{0.52f, 0.62f, 0.62f}, kMorningMiddle{0.76f, 0.80f, 0.70f}, kMorningLow{0.95f, 0.90f, 0.72f};

// Lays a bank of fog whose upper edge is at topY: the shape is 30 high and centred 15 lower, so a
// topY of 2 covers y from -28 to 2. Alpha falls to 0 at the top, which lets the fog thin out
// upward without a visible edge.
void Mist(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY, float alpha) {
    Painter p(story::Group(parent, "Mist", {0, 0, z}), material);
    ShapeStyle fog;
    fog.size = {300, 30};
    fog.bottom = {kMist.r, kMist.g, kMist.b, alpha};
    fog.top = {kMist.r, kMist.g, kMist.b, 0};
    p.Shape("Mist Bank", fog, {0, topY - 15});
}

// Morning sun slanting through the trunks.
void Shafts(Transform& parent, const std::shared_ptr<engine::Material>& material, float z) {
    Painter p(story::Group(parent, "Sun Shafts", {0, 0, z}), material);
    for (const float x : {-14.0f, -5.0f, 3.0f, 12.0f}) {
        ShapeStyle shaft;
        shaft.kind = ShapeKind::RoundedBox;
        shaft.size = {2.2f, 50};
        shaft.bottom = {1.0f, 0.95f, 0.75f, 0.0f};
        shaft.top = {1.0f, 0.95f, 0.75f, 0.22f};
        shaft.glow = 2;
        p.Shape("Sun Shaft", shaft, {x, 12}, -24);
    }
}

// Works from back to front, with a mist bank between one row of trees and the next so that
// distance pales them. Farther rows span more because the view widens with depth: for a width of
// 40 the rows reach 64, 48 and 40 to either side.
void Forest(Transform& picture, const std::shared_ptr<engine::Material>& material, float width) {
    story::Sky(picture, material, 100, kMorningTop, kMorningMiddle, kMorningLow, -4);
    story::Birches(picture, material, 60, -width * 1.6f, width * 1.6f, kPath - 3, 0.75f, 0x31u, kMist);
    Mist(picture, material, 45, 2, 0.8f);
    story::Birches(picture, material, 28, -width * 1.2f, width * 1.2f, kPath - 1, 0.45f, 0x32u, kMist);
    Mist(picture, material, 20, -1, 0.6f);
    Shafts(picture, material, 15);
    story::Birches(picture, material, 8, -width, width, kPath, 0.1f, 0x33u, kMist);
    story::Ground(picture, material, -width * 1.5f, width * 1.5f, kPath, {0.16f, 0.20f, 0.16f},
                  {0.45f, 0.52f, 0.38f}, {0.85f, 0.88f, 0.66f});
    // The path itself, a paler strip of trodden earth.
    Painter p(picture, material);
    ShapeStyle path;
    path.kind = ShapeKind::RoundedBox;
    path.size = {width * 3, 0.5f};
    path.cornerRadius = 0.25f;
    path.bottom = {0.55f, 0.50f, 0.40f};
    path.top = {0.78f, 0.72f, 0.58f};
    p.Shape("Path", path, {0, kPath - 0.2f});
}

// A walk across the picture: her feet from `from` to `to` between `start` and `end`, with a
// small bob of her steps.
void Walk(engine::Timeline& timeline, Transform& girl, Vector3 from, Vector3 to, double start, double end) {
    timeline.AddEaseLane().Float(start, end, 0, 1,
                                 [object = engine::Ref<engine::SceneObject>(girl.Object()), from, to](float f) {
                                     // The timeline calls this after Walk has returned, so the
                                     // figure is held by a Ref that is tested on each call, and
                                     // the two end points are held by value.
                                     if (!object) return;
                                     Vector3 at = from + (to - from) * f;
                                     // The bob depends on f alone: 40 radians hold about 12.7 half
                                     // waves, so a walk has that many steps whatever its length or
                                     // duration. Taking the absolute value folds the wave upward,
                                     // which keeps her feet from sinking below the path.
                                     at.y += std::fabs(std::sin(f * 40.0f)) * 0.08f;
                                     object->GetTransform().SetLocalPosition(at);
                                 });
}

void BuildChapter3() {
    SceneMusic("music_cutscene_loop");
    story::Storyboard board({0, 0, -30}, kMorningTop);
    engine::Timeline& tl = board.Timeline();
    const auto& material = board.Material();

    // The path through the birches in the morning mist.
    Transform& path = board.Picture("Birch Path", 0, 7, {-2, -0.3f, -30}, {1, -0.8f, -25});
    Forest(path, material, 40);
    Transform& walker = story::Girl(path, material, {-8, kPath, 0}, 0.95f, story::kWalking);
    Walk(tl, walker, {-8, kPath, 0}, {3, kPath, 0}, 0, 7);
    board.Caption("A path through white birches.", 1.2, 6.6);

    // Closer: she walks it with a satchel, as she did every morning.
    Transform& morning = board.Picture("Every Morning", 7, 14, {0, -1.8f, -15}, {0.5f, -2, -12.5f});
    // Narrower than the first picture's 40, because the camera starts at half the distance, 15
    // instead of 30, and sees less to either side.
    Forest(morning, material, 30);
    Transform& near = story::Girl(morning, material, {-3, kPath, 0}, 1.2f, story::kWalking);
    {
        // Grouped under her own Transform, so Walk carries the bag along with no movement of its
        // own; the depth of -0.05 puts it just in front of her.
        Painter bag(story::Group(near, "Satchel", {0, 0, -0.05f}), material);
        ShapeStyle satchel;
        satchel.kind = ShapeKind::RoundedBox;
        satchel.size = {0.42f, 0.36f};
        satchel.cornerRadius = 0.08f;
        satchel.bottom = {0.42f, 0.24f, 0.14f};
        satchel.top = {0.62f, 0.38f, 0.22f};
        satchel.rim = 0.3f;
        bag.Shape("Satchel", satchel, {-0.28f, 0.92f});
    }
    Walk(tl, near, {-3, kPath, 0}, {2.5f, kPath, 0}, 7, 14);
    board.Caption("She walked it every morning,\nand home again at dusk.", 8.2, 13.6);

    // At the path's end: a small house among the trees, its door, a rose by the door.
    Transform& home = board.Picture("Home", 14, 20.5, {0.5f, -1, -22}, {1.5f, -1.4f, -18});
    Forest(home, material, 36);
    {
        Painter house(story::Group(home, "House", {4.5f, 0, 3}), material);
        ShapeStyle wall;
        wall.size = {9, 6};
        wall.bottom = {0.46f, 0.36f, 0.30f};
        wall.top = {0.70f, 0.58f, 0.46f};
        wall.rim = 0.15f;
        house.Shape("Wall", wall, {0, kPath + 3});
        ShapeStyle roof;
        roof.kind = ShapeKind::Wedge;
        roof.size = {5.4f, 3.4f};
        roof.bottom = {0.40f, 0.18f, 0.16f};
        roof.top = {0.62f, 0.30f, 0.24f};
        // The roof's lower edge, kPath + 6, is the top of the wall. Each half is 5.4 wide and
        // centred 2.55 from the middle, so the two overlap by 0.3 at the ridge and stand out 0.75
        // past the walls.
        house.Shape("Roof", roof, {-2.55f, kPath + 7.7f});
        house.Shape("Roof", roof, {2.55f, kPath + 7.7f}, 0, true);
        ShapeStyle door;
        door.kind = ShapeKind::RoundedBox;
        door.size = {1.6f, 3.2f};
        door.cornerRadius = 0.5f;
        door.bottom = {0.24f, 0.14f, 0.10f};
        door.top = {0.38f, 0.22f, 0.14f};
        house.Shape("Door", door, {-1.5f, kPath + 1.6f});
        ShapeStyle window = door;
        window.size = {1.6f, 1.4f};
        window.bottom = window.top = {1.0f, 0.82f, 0.5f};
        window.glow = 0.8f;
        house.Shape("Window", window, {2, kPath + 3.4f});
        ShapeStyle stem;
        stem.kind = ShapeKind::Capsule;
        stem.size = {0.1f, 1.1f};
        stem.bottom = stem.top = {0.2f, 0.42f, 0.2f};
        // Stands between the door's left edge at -2.3 and the wall's at -4.5. With the house group
        // at x 4.5 that is 1.8 in the picture, a little beyond the 1.0 where her walk stops.
        house.Shape("Rose Stem", stem, {-2.7f, kPath + 0.5f});
        ShapeStyle bloom;
        bloom.kind = ShapeKind::Circle;
        bloom.size = {0.45f, 0.45f};
        bloom.bottom = {0.75f, 0.08f, 0.16f};
        bloom.top = {0.95f, 0.22f, 0.28f};
        bloom.rim = 0.4f;
        house.Shape("Rose", bloom, {-2.7f, kPath + 1.15f});
    }
    Transform& last = story::Girl(home, material, {-4, kPath, 0}, 1.0f, story::kWalking);
    Walk(tl, last, {-4, kPath, 0}, {1.0f, kPath, 0}, 14, 20.5);
    board.Caption("At its end, a door,\nand a rose by the door.", 15.2, 20);

    // The next chapter's first level; one that does not ship yet leads to stage select.
    board.LoadStageAt(20.8, "4-1");
    // Must stay later than the picture's end at 20.5 and the stage load at 20.8.
    board.Finish(21, "watchChapter3");
}

}  // namespace

void RegisterChapter3CutsceneScene() {
    engine::SceneManager::Register(kChapter3CutsceneScene, [](engine::Scene&) { BuildChapter3(); });
}

}  // namespace content
