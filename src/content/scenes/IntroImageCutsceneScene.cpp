/*
 * Plays the opening story as three pictures on one storyboard, in the time ranges 0 to 7, 7 to 14
 * and 14 to 21. Each picture is a group holding its own floor, columns, figure and lights, while
 * the moving lights are driven by lanes on the board's shared timeline. Floors, columns and the
 * waking fireflies take their irregularities from seeded scatters. After the last picture the
 * board loads the first stage and is finished into a cutscene, which is then handed to the intro
 * component.
 */
#include "content/scenes/IntroImageCutsceneScene.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/SceneMusic.h"
#include "content/scenes/StoryFigures.h"
#include "content/scenes/Storyboard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "cutscene/Cutscene.h"
#include "platform/timeline/TimelinePlayer.h"
#include "story/IntroScene.h"

namespace content {
namespace {

using backdrop::Painter;
using backdrop::Scatter;
using backdrop::Tones;
using engine::Color;
using engine::Transform;
using engine::Vector3;

// The ground height shared by the pictures: floors have their top edge here, and the columns and
// figures stand on it, so moving it shifts them together, but not the lights, whose heights are
// written out.
constexpr float kFloor = -4;
constexpr Color kFirefly{0.72f, 1.0f, 0.42f};
constexpr Color kWisp{1.0f, 0.95f, 0.72f};
// Warm amber stone in the last light, brighter than the backdrop behind it.
const Tones kStone{{0.20f, 0.11f, 0.08f}, {0.62f, 0.40f, 0.24f}, -9, 6, 0.35f};

// The near ruins every picture stands in: a floor of amber flagstones with its bright top edge.
void Floor(Transform& picture, const std::shared_ptr<engine::Material>& material, std::uint32_t seed, float fromX,
           float toX) {
    auto& layer = engine::SceneObject::Create("Floor", &picture);
    Painter p(layer.GetTransform(), material);
    constexpr float kDepth = 30;
    // Lit along its top by the low sun, falling into shadow towards the viewer.
    const Tones lit{{0.10f, 0.06f, 0.06f}, {0.50f, 0.31f, 0.19f}, kFloor - 9, kFloor, 0.2f};
    // The dark mass under the slab. With the floor at -4 the slab ends at -13; this piece is
    // centred at -27.5 and 30 tall, so it reaches from -42.5 to -12.5, and the half unit of
    // overlap keeps a gap from showing between the two.
    p.Shape("Floor Shadow", lit.Stone(engine::ShapeKind::RoundedBox, {toX - fromX, kDepth}, kFloor - 9, kFloor - 9),
            {(fromX + toX) * 0.5f, kFloor - 9 - kDepth * 0.5f + 0.5f});
    // Centred 4.5 below the floor height and 9 tall, so the slab covers -13 to -4 and its top lies
    // exactly on the floor line.
    p.Shape("Floor", lit.Stone(engine::ShapeKind::RoundedBox, {toX - fromX, 9}, kFloor - 9, kFloor),
            {(fromX + toX) * 0.5f, kFloor - 4.5f});
    Scatter s(seed);
    // Seams start at the left end and follow at uneven steps. A floor from -60 to 60 gets between
    // 27 and 48 of them.
    for (float x = fromX; x < toX; x += s.Range(2.5f, 4.5f)) {
        engine::ShapeStyle seam = kStone.Stone(engine::ShapeKind::RoundedBox, {0.08f, 0.9f}, kFloor - 0.9f, kFloor);
        // Replaces the colours worked out from the stone's tones, so every seam is the same dark,
        // partly transparent line.
        seam.bottom = seam.top = {0.12f, 0.07f, 0.05f, 0.6f};
        seam.rim = 0;
        p.Shape("Floor Seam", seam, {x, kFloor - 0.5f});
    }
    // Centred on the floor line, so half of its 0.14 height stands above the slab and covers the
    // upper ends of the seams.
    engine::ShapeStyle edge = kStone.Stone(engine::ShapeKind::RoundedBox, {toX - fromX, 0.14f}, kFloor, kFloor, 0.07f);
    edge.bottom = edge.top = {0.98f, 0.76f, 0.46f};
    edge.glow = 0.35f;
    p.Shape("Floor Edge", edge, {(fromX + toX) * 0.5f, kFloor});
}

void Columns(Transform& picture, const std::shared_ptr<engine::Material>& material, float z, std::uint32_t seed,
             std::initializer_list<float> xs) {
    auto& layer = engine::SceneObject::Create("Columns", &picture);
    // The depth belongs to the layer, so the shapes inside are placed by x and y alone and the
    // whole row moves together.
    layer.GetTransform().SetLocalPosition({0, 0, z});
    Painter p(layer.GetTransform(), material);
    Scatter s(seed);
    for (const float x : xs) {
        // The order of draws decides how the ruins look. A height is drawn only for a broken
        // column, and the scatter is also passed on to the column and the rubble, so adding a draw
        // or inserting a column changes those after it under the same seed.
        const bool broken = s.Chance(0.7f);
        const float height = broken ? s.Range(4, 8) : 11;
        backdrop::Column(p, kStone, x, kFloor, height, 1.5f, broken, s);
        const float rubble = s.Range(0.7f, 1.2f);
        backdrop::Rubble(p, kStone, x + 1.8f, kFloor, rubble, s);
    }
}

// A light circling `centre` on a tilted ring, drawn in front of her on the near half.
void Circling(engine::Timeline& timeline, engine::SpriteRenderer& light, Vector3 centre, float radius, double start,
              double end, float turns) {
    // The angle runs from 0 through the given number of turns. With 2.5 turns and a radius of 1.7
    // the light starts 1.7 to the right of the centre and ends 1.7 to the left. Height swings by
    // only 0.35 of the radius, about 0.6, which makes the circle look tilted, and the upper half
    // is the near one, since z falls as the sine rises. The lane keeps a bare pointer to the
    // transform, so the light must live as long as the lane can run.
    timeline.AddEaseLane().Float(
        start, end, 0, turns * 2 * engine::kPi,
        [transform = &light.GetTransform(), centre, radius](float angle) {
            transform->SetLocalPosition(
                {centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius * 0.35f,
                 centre.z - std::sin(angle) * 0.6f});
        });
}

void BuildIntro() {
    SceneMusic("music_cutscene_loop", "ambience_title_loop");
    story::Storyboard board({0, -0.2f, -34}, {0.05f, 0.04f, 0.08f});
    engine::Timeline& tl = board.Timeline();
    const auto& material = board.Material();

    // The ruins: she has just woken among the columns as the sun goes down.
    Transform& ruins = board.Picture("The Ruins", 0, 7, {0, -0.2f, -34}, {1.5f, -0.9f, -27});
    Floor(ruins, material, 0x1u, -60, 60);
    Columns(ruins, material, 6, 0x21u, {-16, -9, 9, 17});
    Columns(ruins, material, 1, 0x22u, {-4.5f, 6});
    story::SittingGirl(ruins, material, {1.5f, kFloor, 0}, 1.3f);
    board.Caption("She woke among broken columns,\nremembering nothing.", 1.2, 6.6);

    // The wisp: standing now, she watches a small light circle her.
    Transform& wisp = board.Picture("The Wisp", 7, 14, {0, -2.1f, -17}, {0, -2.5f, -13.5f});
    Floor(wisp, material, 0x2u, -40, 40);
    Columns(wisp, material, 4, 0x23u, {-7, 6.5f});
    story::Girl(wisp, material, {0, kFloor, 0}, 1.3f, story::kLookingUp);
    auto& light = story::Glow(wisp, material, {1.6f, -1.4f, 0}, kWisp, 0.32f, 1.2f);
    // The times repeat those of the picture, so the light circles for as long as the picture
    // lasts; change them together.
    Circling(tl, light, {0, -1.6f, 0}, 1.7f, 7, 14, 2.5f);
    board.Caption("A wisp of light circled her,\nwarm and patient.", 8.2, 13.6);

    // The first firefly rises by an arch and drifts off along the ruins; she follows its way.
    Transform& firefly = board.Picture("The First Firefly", 14, 21, {-1, -1.3f, -24}, {1.5f, -1.6f, -21});
    Floor(firefly, material, 0x3u, -50, 50);
    {
        auto& arch = engine::SceneObject::Create("Arch", &firefly);
        // Set 3 units back, behind the girl and the firefly, which start at depth 0, and behind
        // the columns at 2.
        arch.GetTransform().SetLocalPosition({0, 0, 3});
        Painter p(arch.GetTransform(), material);
        backdrop::Arch(p, kStone, 6, kFloor, 6, 6.5f, 1.2f, 9);
    }
    Columns(firefly, material, 2, 0x24u, {-10, 13});
    story::Girl(firefly, material, {-1.8f, kFloor, 0}, 1.2f, story::kReaching);
    story::Glow(firefly, material, {-0.6f, -1.2f, -0.2f}, kWisp, 0.26f, 0.9f);
    auto& first = story::Glow(firefly, material, {2, -3, 0}, kFirefly, 0.28f, 1.6f);
    tl.AddEaseLane().Vector(
        14.5, 21, {2.5f, -3.2f, 0}, {8, 1.5f, 2},
        [t = &first.GetTransform()](Vector3 at) { t->SetLocalPosition(at); }, engine::Ease::SineInOut);
    // Further fireflies wake one by one along the way it goes.
    Scatter s(0xf1u);
    for (int i = 0; i < 7; ++i) {
        // The x positions run from 8 to 23.6 in steps of 2.6, going on from x = 8, where the first
        // firefly's flight ends. Values in braces are evaluated left to right, so the height is
        // drawn before the depth.
        const Vector3 at{8 + static_cast<float>(i) * 2.6f, s.Range(-1, 3.5f), s.Range(2, 5)};
        auto& fly = story::Glow(firefly, material, at, kFirefly, 0.22f, 1.2f);
        // Fully transparent until its lane raises the alpha; otherwise it would be visible before
        // its turn.
        fly.SetColor({1, 1, 1, 0});
        // Wake times go from 16.5 to 19.2, so the last fade is over at 20.2, before the picture
        // ends at 21. More fireflies or a longer interval would need checking against that end.
        const double wake = 16.5 + i * 0.45;
        tl.AddEaseLane().Float(wake, wake + 1, 0, 1,
                               [f = engine::Ref<engine::SpriteRenderer>(fly)](float a) {
                                   if (f) f->SetColor({1, 1, 1, a});
                               });
    }
    board.Caption("Then the first firefly rose\nand showed her the way.", 15.2, 20.6);

    // Into chapter 1's first level.
    board.LoadStageAt(21.2, "1-1");
    // The end lies after both the last picture, at 21, and the stage load, at 21.2, so a change to
    // the pictures' timing has to move all of these together.
    Cutscene& cutscene = board.Finish(21.5, "watchIntroGameView");
    // Created after the board is finished, because it needs the cutscene that Finish returns.
    auto& intro = engine::SceneObject::Create("Intro Scene").Attach<IntroScene>();
    intro.useBackground = true;
    intro.introCutscene = cutscene;
}

}  // namespace

void RegisterIntroImageCutsceneScene() {
    engine::SceneManager::Register(kIntroImageCutsceneScene, [](engine::Scene&) {
        BuildIntro();
    });
}

}  // namespace content
