/*
 * Assembles the dashes, the feather and the jump board from shapes, colliders, sounds and a
 * gameplay component. The dashes and the feather start from the same one-unit trigger root and
 * then gain child effects, which are made switched off and handed to the gameplay component by
 * reference. That component comes before its effects, because the buff takes its colour from it.
 * The jump board sets up a root of its own, since it needs a solid block as well as a trigger.
 * Registration ties each builder to the address it is asked for by.
 */
#include "content/templates/AirToolTemplates.h"

#include "content/templates/TemplateParts.h"
#include "core/CachePool.h"
#include "objects/Dash.h"
#include "objects/Feather.h"
#include "objects/JumpBoard.h"
#include "particles/ParticleVfx.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "sound/SFXPlayer.h"

namespace content {
namespace {

using engine::Color;
using engine::ShapeKind;
using parts::Child;
using parts::Shape;
using parts::Style;

// The forest's palette: grey-green mist, white birch bark, warm accents.
constexpr Color kMoss{0.36f, 0.46f, 0.40f};
constexpr Color kMist{0.70f, 0.78f, 0.72f};
constexpr Color kBirch{0.96f, 0.96f, 0.92f};
constexpr Color kBark{0.22f, 0.24f, 0.22f};
constexpr Color kAmber{1.0f, 0.70f, 0.32f};
constexpr Color kEmber{0.92f, 0.46f, 0.22f};

// The wedge's right angle points along (1, -1): turned by these it points the dash's way.
float ArrowDegrees(DashDirection direction) {
    // The wedge rests at -45 degrees, so each result is the wanted heading plus 45: up is 90 + 45
    // = 135, and left is -180 + 45 = -135.
    switch (direction) {
        case DashDirection::Upward: return 135;
        case DashDirection::Leftward: return -135;
        case DashDirection::Rightward: break;
    }
    // Rightward leaves the switch and lands here, 0 + 45. Keeping the return outside also gives a
    // value for a direction with no case of its own.
    return 45;
}

// Shared base of the steady buff and the single burst. It sets the look and the particle room, and
// leaves emission, looping and gravity to the caller through the returned system.
engine::ParticleSystem& Motes(engine::SceneObject& object, Color color, int count, float speed, float radius) {
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.lifetime = {0.4f, 0.9f};
    // The slowest mote gets three tenths of the top speed: a burst at 4 throws them at 1.2 to 4,
    // so they spread as a cloud and not as a thin shell.
    system.main.speed = {speed * 0.3f, speed};
    system.main.startSize = {0.05f, 0.16f};
    system.main.startColor = {color, kBirch};
    system.main.maxParticles = count;
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = radius;
    system.overLifetime.fadeColor = true;
    // Keeps the tint and drops only the alpha, so motes fade towards the piece's colour and do not
    // darken on the way out.
    system.overLifetime.endColor = {color.r, color.g, color.b, 0};
    system.overLifetime.endSizeFactor = 0.3f;
    object.Attach<engine::ParticleRenderer>().SetGlow(0.8f);
    return system;
}

// Motes rising from her feet while a piece is armed; shown by activating it.
void Buff(engine::SceneObject& object, Color color) {
    // At 24 a second and at most 0.9 s of life, about 22 motes are alive together, so the room of
    // 40 does not thin the stream.
    auto& system = Motes(object, color, 40, 1.2f, 0.6f);
    system.main.looping = true;
    // Negative gravity is what lifts the motes.
    system.main.gravityModifier = -0.2f;
    system.emission.rateOverTime = 24;
    object.Deactivate();
}

// One burst that switches its object off when done; switched on, it bursts again.
engine::ParticleSystem& Burst(engine::SceneObject& object, Color color, int count, float speed) {
    auto& system = Motes(object, color, count, speed, 0.4f);
    system.main.duration = 0.2f;
    system.main.stopAction = engine::ParticleStopAction::Deactivate;
    system.emission.rateOverTime = 0;
    // With the steady rate at zero this is the only source. Its count equals the room given to
    // Motes, so one whole burst fits and no more.
    system.emission.bursts = {{0, count, 1, 0}};
    object.Deactivate();
    return system;
}

// Common root of the pieces taken by touch: a trigger box, so it reports her without blocking her.
// The sound source goes on before the callers attach their SFXPlayer, and the gameplay component
// is left to them too.
engine::SceneObject& TouchPiece(const char* name, engine::Transform* parent) {
    auto& root = engine::SceneObject::Create(name, parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(true);
    root.Attach<engine::SoundSource>();
    return root;
}

// A ring of birch bark round a misty heart, a warm arrow showing the way it throws her.
engine::SceneObject& BuildDash(engine::Transform* parent, const char* address, DashDirection direction) {
    auto& root = TouchPiece(address, parent);
    Shape(root, "Ring", {}, Style(ShapeKind::Circle, {1.0f, 1.0f}, kBark, kBirch, 0.5f, 0.05f), 6);
    Shape(root, "Heart", {}, Style(ShapeKind::Circle, {0.72f, 0.72f}, kMoss, kMist, 0.7f, 0.2f), 7);
    // The orders 6, 7 and 8 stack the ring, the heart and the arrow, so the direction stays
    // readable on top.
    auto& arrow = Shape(root, "Arrow", {}, Style(ShapeKind::Wedge, {0.34f, 0.34f}, kEmber, kAmber, 0.3f, 0.1f), 8);
    arrow.GetTransform().SetLocalEulerAngles({0, 0, ArrowDegrees(direction)});
    auto& sounds = root.Attach<SFXPlayer>();
    // Sounds are numbered in the order they are added, so swapping these two lines would swap the
    // numbers.
    sounds.AddToBundle("dash", parts::Clip("dash", "the dash"));                // sound 0
    sounds.AddToBundle("pickup", parts::Clip("dash_pickup", "the dash's touch"));  // sound 1
    // Attached before the effects below, because its characterColor tints both of them.
    auto& dash = root.Attach<Dash>();
    dash.dashDirection = direction;
    auto& buff = Child(root, "Buff", {});
    Buff(buff, dash.characterColor);
    dash.buffVfx = engine::Ref<engine::SceneObject>(buff);
    auto& burst = Child(root, "Dash Burst", {});
    Burst(burst, dash.characterColor, 30, 4);
    // The dash reaches its burst through a ParticleVfx, while the feather holds the bare object.
    dash.jumpVfx = engine::Ref<InGame::ParticleVfx>(burst.Attach<InGame::ParticleVfx>());
    return root;
}

// A white feather with a grey-green vane, tipped warm.
engine::SceneObject& BuildFeather(engine::Transform* parent) {
    auto& root = TouchPiece("Feather", parent);
    auto& vane = Shape(root, "Vane", {}, Style(ShapeKind::Capsule, {0.38f, 0.9f}, kMist, kBirch, 0.5f, 0.15f), 7);
    vane.GetTransform().SetLocalEulerAngles({0, 0, -30});
    auto& quill = Shape(root, "Quill", {}, Style(ShapeKind::RoundedBox, {0.05f, 1.0f}, kMoss, kBirch, 0, 0, 0.02f), 8);
    quill.GetTransform().SetLocalEulerAngles({0, 0, -30});
    // Sits near the upper end of the tilted quill: half its length, 0.5, turned by -30 degrees
    // ends at about (0.25, 0.43).
    Shape(root, "Tip", {0.24f, 0.4f, 0}, Style(ShapeKind::Circle, {0.14f, 0.14f}, kEmber, kAmber, 0.3f, 0.1f), 9);
    root.Attach<SFXPlayer>().AddToBundle("pickup", parts::Clip("feather_pickup", "the feather"));  // sound 0
    auto& feather = root.Attach<Feather>();
    feather.targetGravity = 6;
    feather.targetJumpPower = 12;
    auto& buff = Child(root, "Buff", {});
    Buff(buff, feather.movementParticleColor);
    feather.buffVfx = engine::Ref<engine::SceneObject>(buff);
    auto& puff = Child(root, "Feather Puff", {});
    // Burst returns its system, so the puff can be given a slight fall that the dash's burst does
    // not set.
    Burst(puff, kBirch, 24, 2).main.gravityModifier = 0.1f;
    feather.jumpVfx = engine::Ref<engine::SceneObject>(puff);
    return root;
}

// A solid 1 × 1 block she stands on, its top a warm plank that squashes down onto the coils;
// the trigger covers the top, where her feet are.
engine::SceneObject& BuildJumpBoard(engine::Transform* parent) {
    // The root carries only the trigger. A layer belongs to a whole object, so the solid box needs
    // a child of its own on the default layer.
    auto& root = engine::SceneObject::Create("Jump Board", parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& top = root.Attach<engine::BoxCollider>();
    top.SetSize({1, 0.5f, 1});
    // Half a unit high and centred at 0.75, the trigger spans 0.5 to 1 and rests exactly on the
    // block, whose box runs from -0.5 to 0.5.
    top.SetCentre({0, 0.75f, 0});
    top.SetTrigger(true);
    auto& block = Child(root, "Block", {});
    block.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    block.Attach<engine::BoxCollider>().SetSize({1, 1, 1});
    Shape(block, "Base", {0, -0.12f, 0}, Style(ShapeKind::RoundedBox, {1, 0.76f}, kBark, kMoss, 0.3f, 0, 0.06f), 6);
    Shape(block, "Coils", {0, 0.36f, 0}, Style(ShapeKind::RoundedBox, {0.7f, 0.2f}, kMist, kBirch, 0.4f, 0, 0.05f), 6);
    // The pivot is level with the block's top. The plank, 0.24 high and centred 0.12 below it,
    // fills 0.26 to 0.5 and, at order 7, covers the coils (0.26 to 0.46) until it moves.
    auto& pivot = Child(root, "Plank Pivot", {0, 0.5f, 0});
    Shape(pivot, "Plank", {0, -0.12f, 0},
          Style(ShapeKind::RoundedBox, {1.1f, 0.24f}, kEmber, kAmber, 0.4f, 0.05f, 0.08f), 7);
    root.Attach<engine::SoundSource>();
    auto& sounds = root.Attach<SFXPlayer>();
    sounds.AddToBundle("compress", parts::Clip("board_compress", "the jump board"));  // sound 0
    sounds.AddToBundle("release", parts::Clip("board_release", "the jump board"));    // sound 1
    auto& board = root.Attach<JumpBoard>();
    board.compressTime = 0.1f;  // she runs over a board of three in 0.4 s
    board.boardPivot = engine::Ref<engine::SceneObject>(pivot);
    board.sfxPlayer = engine::Ref<SFXPlayer>(sounds);
    return root;
}

}  // namespace

// A registered builder receives only the parent, so the dashes go through lambdas that fix the
// address and direction. The other two builders already have that form.
void RegisterAirToolTemplates() {
    engine::Assets::RegisterTemplate("Dash Right", "Dash Right", [](engine::Transform* parent) -> engine::SceneObject& {
        return BuildDash(parent, "Dash Right", DashDirection::Rightward);
    });
    engine::Assets::RegisterTemplate("Dash Left", "Dash Left", [](engine::Transform* parent) -> engine::SceneObject& {
        return BuildDash(parent, "Dash Left", DashDirection::Leftward);
    });
    engine::Assets::RegisterTemplate("Dash Up", "Dash Up", [](engine::Transform* parent) -> engine::SceneObject& {
        return BuildDash(parent, "Dash Up", DashDirection::Upward);
    });
    engine::Assets::RegisterTemplate("Feather", "Feather", BuildFeather);
    engine::Assets::RegisterTemplate("Jump Board", "Jump Board", BuildJumpBoard);
}

}  // namespace content
