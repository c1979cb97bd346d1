/*
 * Draws the fourth chapter's cutscene as four pictures on one timeline: a chained clock, the
 * chains flying apart, the hands moving, and a waking in morning light, after which a cue loads
 * the Outro scene. Tower and ClockFace build a new set for each of the first three pictures from
 * the same constants, so the cuts between them match. ClockFace and Chain return pointers to the
 * parts that can move, and BuildChapter4 passes these to Turn and Burst, which add the movement to
 * the timeline.
 */
#include "content/scenes/Chapter4CutsceneScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/SceneMusic.h"
#include "content/scenes/StoryFigures.h"
#include "content/scenes/StoryScenery.h"
#include "content/scenes/Storyboard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "cutscene/CutsceneManager.h"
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

constexpr float kFloor = -6;
// Three pictures build their own clock from this point and radius. The rim reaches 7.15 from the
// centre, so its lowest point is at -4.65, clear of the floor at -6.
constexpr engine::Vector3 kClockAt{0, 2.5f, 6};
constexpr float kClockRadius = 6.5f;
constexpr Color kDark{0.03f, 0.03f, 0.06f};
constexpr Color kWoodLow{0.10f, 0.06f, 0.05f}, kWoodHigh{0.26f, 0.16f, 0.11f};
constexpr Color kBrassLow{0.45f, 0.30f, 0.12f}, kBrassHigh{0.95f, 0.76f, 0.40f};
constexpr Color kMoon{0.78f, 0.84f, 1.0f};
constexpr Color kChainLow{0.22f, 0.22f, 0.26f}, kChainHigh{0.55f, 0.56f, 0.62f};

ShapeStyle Style(ShapeKind kind, engine::Vector2 size, Color low, Color high, float rim = 0, float corner = 0) {
    ShapeStyle s;
    s.kind = kind;
    s.size = size;
    s.bottom = low;
    s.top = high;
    s.rim = rim;
    s.cornerRadius = corner;
    return s;
}

// The tower's insides: dark beams, a floor of boards and moonlight from a high window.
void Tower(Transform& parent, const std::shared_ptr<engine::Material>& material) {
    Painter back(story::Group(parent, "Tower Wall", {0, 0, 40}), material);
    back.Shape("Wall", Style(ShapeKind::RoundedBox, {200, 120}, kDark, {0.08f, 0.07f, 0.12f}), {0, 10});
    back.Shape("Moon Window", Style(ShapeKind::Circle, {9, 9}, {0.45f, 0.52f, 0.75f}, kMoon, 0.3f), {-16, 14});
    story::Glow(back.Layer(), material, {-16, 14, -0.5f}, {0.6f, 0.7f, 1.0f, 0.35f}, 9, 18);
    // The light falling from it, a long pale slant.
    ShapeStyle beam = Style(ShapeKind::RoundedBox, {7, 60}, {0.6f, 0.7f, 1.0f, 0.0f}, {0.6f, 0.7f, 1.0f, 0.16f});
    beam.glow = 3;
    // Centre and turn work together to run the beam's axis through the moon window: 25 back along
    // the 28 degree slant from {-4, -8} is about {-15.7, 14.1}, next to the window's centre at
    // {-16, 14}. Moving the window means working both out again.
    back.Shape("Moon Beam", beam, {-4, -8}, 28);
    Painter beams(story::Group(parent, "Beams", {0, 0, 14}), material);
    for (const float x : {-26.0f, -13.0f, 13.0f, 26.0f}) {
        beams.Shape("Beam", Style(ShapeKind::RoundedBox, {1.8f, 60}, kWoodLow, kWoodHigh, 0.2f, 0.2f), {x, 10});
    }
    beams.Shape("Cross Beam", Style(ShapeKind::RoundedBox, {80, 1.4f}, kWoodLow, kWoodHigh, 0.2f, 0.2f), {0, 16});
    story::Ground(parent, material, -60, 60, kFloor, {0.04f, 0.03f, 0.03f}, kWoodHigh, {0.72f, 0.66f, 0.85f});
}

// Non-owning pointers to the parts that Turn rotates. They are null until ClockFace fills them in,
// and it sets all three before it returns.
struct Clock {
    Transform* minute = nullptr;
    Transform* hour = nullptr;
    Transform* gear = nullptr;
};

// The great clock: a brass rim, a pale face, twelve marks and two hands, with a gear behind.
Clock ClockFace(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 at, float radius) {
    Transform& root = story::Group(parent, "Clock", at);
    Clock clock;
    // The gear's centre is about 1.17 radii from the clock's and its body has a radius of 0.55 of
    // the clock's, so part of it shows past the rim at 1.1 while the depth of 2 puts the rest
    // behind the face. A group of its own lets it turn about its hub.
    Transform& gear = story::Group(root, "Gear", {radius * 0.9f, radius * 0.75f, 2});
    {
        Painter g(gear, material);
        const float r = radius * 0.55f;
        g.Shape("Gear Body", Style(ShapeKind::Circle, {r * 2, r * 2}, kBrassLow, {0.6f, 0.45f, 0.2f}, 0.3f), {0, 0});
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 30;
            const float rad = a * engine::kDegToRad;
            g.Shape("Gear Tooth", Style(ShapeKind::RoundedBox, {r * 0.3f, r * 0.3f}, kBrassLow, {0.6f, 0.45f, 0.2f}, 0.3f),
                    {std::cos(rad) * r * 1.05f, std::sin(rad) * r * 1.05f}, a);
        }
        g.Shape("Gear Hub", Style(ShapeKind::Circle, {r * 0.5f, r * 0.5f}, kWoodLow, kWoodHigh), {0, 0});
    }
    clock.gear = &gear;
    Painter p(root, material);
    p.Shape("Rim", Style(ShapeKind::Circle, {radius * 2.2f, radius * 2.2f}, kBrassLow, kBrassHigh, 0.5f), {0, 0});
    p.Shape("Face", Style(ShapeKind::Circle, {radius * 1.95f, radius * 1.95f}, {0.62f, 0.64f, 0.72f}, {0.92f, 0.92f, 0.96f}, 0.2f),
            {0, 0});
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve, which is why sine gives x, cosine gives y and the turn
        // is negative. For i = 3 the mark is at {0.82 * radius, 0}, turned by -90 so that it lies
        // along the line to the centre.
        const float a = static_cast<float>(i) * 30 * engine::kDegToRad;
        const float long_ = i % 3 == 0 ? 0.16f : 0.09f;
        p.Shape("Mark", Style(ShapeKind::RoundedBox, {radius * 0.05f, radius * long_}, {0.2f, 0.16f, 0.14f}, {0.3f, 0.24f, 0.2f}),
                {std::sin(a) * radius * 0.82f, std::cos(a) * radius * 0.82f}, -static_cast<float>(i) * 30);
    }
    // Hands turn about the centre: each hangs from a pivot there.
    clock.hour = &story::Group(root, "Hour Hand", {0, 0, -0.1f});
    Painter(*clock.hour, material)
        .Shape("Hour", Style(ShapeKind::Capsule, {radius * 0.09f, radius * 0.55f}, {0.12f, 0.1f, 0.1f}, {0.25f, 0.2f, 0.18f}),
               {0, radius * 0.22f});
    clock.minute = &story::Group(root, "Minute Hand", {0, 0, -0.2f});
    Painter(*clock.minute, material)
        .Shape("Minute", Style(ShapeKind::Capsule, {radius * 0.06f, radius * 0.82f}, {0.12f, 0.1f, 0.1f}, {0.25f, 0.2f, 0.18f}),
               {0, radius * 0.36f});
    p.Shape("Pin", Style(ShapeKind::Circle, {radius * 0.12f, radius * 0.12f}, kBrassLow, kBrassHigh, 0.4f), {0, 0});
    // BuildChapter4 starts its Turn calls from these same angles, -110 and 40. If they differed,
    // the hands would jump at the moment the movement begins.
    clock.hour->SetLocalEulerAngles({0, 0, -110});
    clock.minute->SetLocalEulerAngles({0, 0, 40});
    return clock;
}

// A chain of links from `from` to `to` across the clock; returns its links.
std::vector<Transform*> Chain(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 from,
                              Vector3 to) {
    std::vector<Transform*> links;
    const Vector3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float turn = std::atan2(d.y, d.x) * engine::kRadToDeg;
    // Rounding down and then spacing evenly puts the last link exactly on `to`. From {-12, 9} to
    // {12, -4} the length is about 27.3, which gives 44 gaps and 45 links; at a step of about
    // 0.62, links 0.8 long overlap. The ends must be at least 0.62 apart in x and y, because a
    // count of 0 would make t zero divided by zero.
    const int count = static_cast<int>(length / 0.62f);
    for (int i = 0; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        Transform& link = story::Group(parent, "Link", from + d * t);
        link.SetLocalEulerAngles({0, 0, turn});
        ShapeStyle s = Style(ShapeKind::Capsule, {0.8f, i % 2 ? 0.16f : 0.34f}, kChainLow, kChainHigh, 0.5f);
        Painter(link, material).Shape("Link", s, {0, 0});
        links.push_back(&link);
    }
    return links;
}

// The links burst outward from `centre` at `at`, tumbling away and out of sight.
void Burst(engine::Timeline& timeline, const std::vector<Transform*>& links, Vector3 centre, double at) {
    Scatter s(0xb0u);
    for (Transform* link : links) {
        // The resting position and angle are read here, during the call, and become the start of
        // the movement, so the links must already be in place.
        const Vector3 from = link->LocalPosition();
        Vector3 away = from - centre;
        const float far = 2.2f + s.Range(0, 1.6f);
        // The braces finish the new vector from the old `away` before it is assigned, and take the
        // draws from left to right. A link at {-12, 9} with the centre at {0, 2.6} and far = 3
        // aims for x within 3 of -36 and for y at 19.2 less 4 to 12; the smaller z brings it
        // toward the camera.
        away = {away.x * far + s.Range(-3, 3), away.y * far - s.Range(4, 12), from.z - s.Range(1, 6)};
        const float spin = s.Range(-540, 540);
        const float base = link->LocalEulerAngles().z;
        timeline.AddEaseLane().Float(at, at + 2.4, 0, 1,
                                     [object = engine::Ref<engine::SceneObject>(link->Object()), from, away, spin,
                                      base](float f) {
                                         if (!object) return;
                                         object->GetTransform().SetLocalPosition(from + (away - from) * f);
                                         object->GetTransform().SetLocalEulerAngles({0, 0, base + spin * f});
                                     },
                                     engine::Ease::CubicOut);
    }
}

// The angle runs as a plain number and is not reduced to one turn, so a distant `to` makes whole
// extra turns, and a `to` below `from` turns clockwise.
void Turn(engine::Timeline& timeline, Transform& hand, double start, double end, float from, float to,
          engine::Ease ease) {
    timeline.AddEaseLane().Float(
        start, end, from, to,
        [object = engine::Ref<engine::SceneObject>(hand.Object())](float a) {
            if (object) object->GetTransform().SetLocalEulerAngles({0, 0, a});
        },
        ease);
}

void BuildChapter4() {
    SceneMusic("music_ending_loop", "ambience_chapter4_loop");
    story::Storyboard board({0, 0, -30}, kDark);
    engine::Timeline& tl = board.Timeline();
    const auto& material = board.Material();

    // The clock held still by chains, and her, small, below it.
    // She stands against the clock's pale face, so her figure reads at any screen shape.
    Transform& held = board.Picture("The Great Clock", 0, 7, {0, -0.2f, -31}, {0, -0.7f, -26});
    Tower(held, material);
    ClockFace(held, material, kClockAt, kClockRadius);
    Chain(held, material, {-12, 9, 4}, {12, -4, 4});
    // The 0.1 step in depth keeps the two chains from sharing a plane where they cross; both hang
    // in front of the clock at z 6.
    Chain(held, material, {-12, -4, 4.1f}, {12, 8.5f, 4.1f});
    story::Girl(held, material, {0, kFloor, 0}, 1.0f, story::kLookingUp);
    story::Glow(held, material, {1.2f, -3.6f, -0.2f}, {1.0f, 0.95f, 0.72f}, 0.3f, 1.2f);
    board.Caption("At the top of the old tower,\nchains held the great clock still.", 1.2, 6.6);

    // She reaches up, the wisp flares, and the chains fly apart.
    Transform& breaking = board.Picture("The Chains Break", 7, 13, {0, -1, -24}, {0, -0.4f, -21});
    Tower(breaking, material);
    ClockFace(breaking, material, kClockAt, kClockRadius);
    const auto first = Chain(breaking, material, {-12, 9, 4}, {12, -4, 4});
    const auto second = Chain(breaking, material, {-12, -4, 4.1f}, {12, 8.5f, 4.1f});
    Burst(tl, first, {0, 2.6f, 4}, 9.6);
    Burst(tl, second, {0, 2.6f, 4}, 9.6);
    story::Girl(breaking, material, {0, kFloor, 0}, 1.1f, story::kReaching);
    auto& wisp = story::Glow(breaking, material, {0.9f, -2.6f, -0.2f}, {1.0f, 0.95f, 0.72f}, 0.34f, 1.2f);
    // Carries the wisp from the place it was made to {0, 2.6}, the x and y of the burst's centre,
    // and arrives at 9.6, the moment the chains break. At f = 0 the values repeat the Glow call,
    // so the movement starts without a jump.
    tl.AddEaseLane().Float(8.4, 9.6, 0, 1, [w = engine::Ref<engine::SpriteRenderer>(wisp)](float f) {
        if (!w) return;
        ShapeStyle s = w->Style();
        s.glow = 1.2f + f * 10;
        w->SetStyle(s);
        w->GetTransform().SetLocalPosition({0.9f - f * 0.9f, -2.6f + f * 5.2f, -0.2f});
    });
    auto& flash = story::Glow(breaking, material, {0, 2.6f, -0.5f}, {1.0f, 0.96f, 0.85f}, 0.5f, 0.1f);
    flash.SetColor({1, 1, 1, 0});
    // The two steps follow each other on one lane: alpha rises over 0.5 while the glow grows from
    // 1 to 31, then falls over 1.9. The second step changes only the colour, so the glow keeps its
    // full size as it fades.
    tl.AddEaseLane()
        .Float(9.6, 10.1, 0, 1,
               [f = engine::Ref<engine::SpriteRenderer>(flash)](float a) {
                   if (!f) return;
                   ShapeStyle s = f->Style();
                   s.glow = 1 + a * 30;
                   f->SetStyle(s);
                   f->SetColor({1, 1, 1, a});
               })
        .Float(10.1, 12, 1, 0, [f = engine::Ref<engine::SpriteRenderer>(flash)](float a) {
            if (f) f->SetColor({1, 1, 1, a});
        });
    board.Caption("She broke them.", 10.4, 12.7);

    // The clock moves again: its hands sweep round, its gear turns.
    Transform& moving = board.Picture("The Clock Moves", 13, 19, {0, 2, -20}, {0, 2, -17});
    Tower(moving, material);
    const Clock clock = ClockFace(moving, material, kClockAt, kClockRadius);
    // From 40 to -680 is two full clockwise turns. The hour hand covers 60 degrees in the same
    // time, which is two hours on the dial, so changing one range means changing the other to keep
    // the hands in step.
    Turn(tl, *clock.minute, 13.5, 19, 40, 40 - 720, engine::Ease::SineIn);
    Turn(tl, *clock.hour, 13.5, 19, -110, -170, engine::Ease::SineIn);
    Turn(tl, *clock.gear, 13.5, 19, 0, 300, engine::Ease::SineIn);
    board.Caption("And the clock moved again.", 14.2, 18.6);

    // She wakes in the morning light; the wisp glows at her heart.
    Transform& awake = board.Picture("Awake", 19, 26, {0, -2.6f, -14}, {0, -2.4f, -11.5f});
    story::Sky(awake, material, 60, {0.55f, 0.62f, 0.80f}, {0.95f, 0.82f, 0.70f}, {1.0f, 0.92f, 0.76f}, -6);
    {
        Painter room(story::Group(awake, "Room", {0, 0, 6}), material);
        // The two walls' inner edges are at -4 and 4, leaving an opening 8 wide onto the sky; the
        // sill and lintel are 9 wide and so overlap each wall by 0.5.
        room.Shape("Wall Left", Style(ShapeKind::RoundedBox, {30, 40}, {0.32f, 0.24f, 0.22f}, {0.55f, 0.42f, 0.36f}, 0.1f),
                   {-19, 6});
        room.Shape("Wall Right", Style(ShapeKind::RoundedBox, {30, 40}, {0.32f, 0.24f, 0.22f}, {0.55f, 0.42f, 0.36f}, 0.1f),
                   {19, 6});
        room.Shape("Sill", Style(ShapeKind::RoundedBox, {9, 0.6f}, kWoodLow, kWoodHigh, 0.3f, 0.2f), {0, -4.5f});
        room.Shape("Lintel", Style(ShapeKind::RoundedBox, {9, 0.6f}, kWoodLow, kWoodHigh, 0.3f, 0.2f), {0, 6.2f});
        room.Shape("Mullion", Style(ShapeKind::RoundedBox, {0.4f, 11}, kWoodLow, kWoodHigh, 0.3f, 0.1f), {0, 0.9f});
        story::Glow(room.Layer(), material, {0, 1, -0.5f}, {1.0f, 0.9f, 0.7f, 0.35f}, 6, 10);
    }
    story::Ground(awake, material, -30, 30, kFloor + 2, {0.10f, 0.06f, 0.05f}, {0.5f, 0.34f, 0.24f},
                  {1.0f, 0.86f, 0.66f});
    story::Girl(awake, material, {-0.4f, kFloor + 2, 0}, 1.3f, story::kLookingUp);
    auto& heart = story::Glow(awake, material, {-0.35f, kFloor + 3.55f, -0.3f}, {1.0f, 0.95f, 0.72f}, 0.2f, 0.9f);
    story::FadeIn(tl, heart, 21);
    board.Caption("She woke. The wisp had been\nher own will to go on.", 20.2, 25.6);

    // On to the playable outro.
    tl.AddCueLane().At(26.2, [] {
        // Runs between the last picture's end at 26 and Finish at 26.5. Without a manager instance
        // the cue does nothing.
        if (CutsceneManager* manager = CutsceneManager::Instance()) manager->LoadScene("Outro");
    });
    board.Finish(26.5, "watchChapter4");
}

}  // namespace

void RegisterChapter4CutsceneScene() {
    engine::SceneManager::Register(kChapter4CutsceneScene, [](engine::Scene&) { BuildChapter4(); });
}

}  // namespace content
