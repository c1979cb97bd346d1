/*
 * Builds the portal: a trigger box with a sound and the Portal component, drawn as stacked
 * circles, plus three particle children. Sparks gives the particles their common look, and Burst
 * turns that into a one-shot spray. The component receives references to the shimmer, the flash
 * and both sprays; no code here switches them on later.
 */
#include "content/templates/PortalTemplates.h"

#include "content/templates/TemplateParts.h"
#include "objects/Portal.h"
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

// The cave's palette: deep blue stone, cyan crystal, a violet heart to tell a portal from ice.
constexpr Color kStone{0.10f, 0.16f, 0.30f};
constexpr Color kStoneLit{0.32f, 0.52f, 0.78f};
constexpr Color kCrystal{0.45f, 0.92f, 1.0f};
constexpr Color kHeart{0.55f, 0.40f, 1.0f};
constexpr Color kPale{0.85f, 0.97f, 1.0f};

// Sets looks but no emission, so the caller must add a rate or a burst. The speed given is the
// fastest: 3.0 yields 0.9 to 3.0. The count caps the particles alive at once, not how many are
// emitted.
engine::ParticleSystem& Sparks(engine::SceneObject& object, Color color, int count, float speed, float radius) {
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.lifetime = {0.4f, 0.9f};
    system.main.speed = {speed * 0.3f, speed};
    system.main.startSize = {0.05f, 0.14f};
    system.main.startColor = {color, kPale};
    system.main.maxParticles = count;
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = radius;
    system.overLifetime.fadeColor = true;
    // Fading to the same colour at zero alpha keeps the motes from darkening as they thin out.
    system.overLifetime.endColor = {color.r, color.g, color.b, 0};
    system.overLifetime.endSizeFactor = 0.2f;
    object.Attach<engine::ParticleRenderer>().SetGlow(1.0f);
    return system;
}

// A burst that switches its object off when done; switched on, it bursts again.
void Burst(engine::SceneObject& object, Color color, float speed) {
    auto& system = Sparks(object, color, 30, speed, 0.35f);
    system.main.duration = 0.2f;
    system.main.stopAction = engine::ParticleStopAction::Deactivate;
    system.emission.rateOverTime = 0;
    // The burst equals the cap of 30 passed to Sparks; raising only this number would gain
    // nothing.
    system.emission.bursts = {{0, 30, 1, 0}};
    // Off at first, so building a portal doesn't set off its sprays.
    object.Deactivate();
}

engine::SceneObject& BuildPortal(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Portal", parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(true);
    Shape(root, "Ring", {}, Style(ShapeKind::Circle, {1.1f, 1.1f}, kStone, kStoneLit, 0.5f, 0.05f), 6);
    // Drawn over the ring, leaving a rim of (1.1 - 0.78) / 2 = 0.16 visible.
    Shape(root, "Heart", {}, Style(ShapeKind::Circle, {0.78f, 0.78f}, kHeart, kCrystal, 0.8f, 0.25f), 7);
    root.Attach<engine::SoundSource>();
    root.Attach<SFXPlayer>().AddToBundle("portal", parts::Clip("portal", "the portal"));  // sound 0
    auto& portal = root.Attach<Portal>();

    // The shimmer: slow motes drifting off the open ring, for as long as it stays open.
    auto& shimmer = Child(root, "Shimmer", {});
    auto& motes = Sparks(shimmer, kCrystal, 40, 0.5f, 0.45f);
    motes.main.looping = true;
    // At 18 a second and at most 0.9 seconds of life, about 16 motes are alive, well under the cap
    // of 40.
    motes.emission.rateOverTime = 18;
    portal.part = engine::Ref<engine::SceneObject>(shimmer);

    auto& flash = Shape(root, "Flash", {}, Style(ShapeKind::Circle, {1.6f, 1.6f}, kPale, Color::White(), 0, 0.6f), 9);
    // Only the renderer is switched off; the object stays active, and the component holds the
    // sprite itself.
    flash.SetEnabled(false);
    portal.flash.sprr = flash;

    auto& out = Child(root, "Get Out Spray", {});
    Burst(out, kCrystal, 3.0f);
    portal.getOutPart = engine::Ref<engine::SceneObject>(out);
    auto& closing = Child(root, "Close Spray", {});
    Burst(closing, kStoneLit, 1.5f);
    portal.disablePart = engine::Ref<engine::SceneObject>(closing);
    return root;
}

}  // namespace

void RegisterPortalTemplates() { engine::Assets::RegisterTemplate("Portal", "Portal", BuildPortal); }

}  // namespace content
