/*
 * Builds four map rotators with one function. Each is a trigger with a sound, a MapRotator told
 * its direction, and a clock face made of layered shapes. The direction is used twice, once for
 * the behaviour and once for the hands, so the picture and the turn come from the same value.
 * Registration walks a table that pairs each address with a direction.
 */
#include "content/templates/RotatorTemplates.h"

#include "content/templates/TemplateParts.h"
#include "objects/MapRotator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/SFXPlayer.h"

namespace content {
namespace {

using engine::Color;
using engine::ShapeKind;
using parts::Child;
using parts::Shape;
using parts::Style;
using Direction = MapRotator::Direction;

// The clock tower's palette: brass, dark wood, moonlight.
constexpr Color kBrassDark{0.45f, 0.30f, 0.10f};
constexpr Color kBrass{0.86f, 0.66f, 0.30f};
constexpr Color kWoodDark{0.13f, 0.08f, 0.05f};
constexpr Color kWood{0.28f, 0.17f, 0.09f};
constexpr Color kMoon{0.78f, 0.86f, 1.0f};
constexpr Color kMoonPale{0.95f, 0.97f, 1.0f};

// A hand from the centre, leaning `lean` degrees off straight up (counter-clockwise positive).
void Hand(engine::SceneObject& face, const char* name, float lean, float length) {
    auto& pivot = Child(face, name, {});
    // The pivot is turned rather than the blade, so the hand swings about the centre of the face.
    // With a lean of 35 and a length of 0.3, the tip lands near (-0.17, 0.25).
    pivot.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, lean));
    // Centred at half its length, the blade starts exactly at the pivot: 0.3 long, it spans 0 to
    // 0.3.
    Shape(pivot, "Blade", {0, length * 0.5f, 0},
          Style(ShapeKind::RoundedBox, {0.09f, length}, kMoon, kMoonPale, 0.4f, 0.12f, 0.04f), 13);
    Shape(pivot, "Tip", {0, length, 0}, Style(ShapeKind::Circle, {0.16f, 0.16f}, kMoon, kMoonPale, 0.3f, 0.2f), 13);
}

engine::SceneObject& BuildRotator(engine::Transform* parent, const char* name, Direction direction) {
    auto& root = engine::SceneObject::Create(name, parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(true);
    root.Attach<engine::SoundSource>();
    root.Attach<SFXPlayer>().AddToBundle("map_rotation", parts::Clip("map_rotation", "the map rotator"));  // sound 0
    root.Attach<MapRotator>().direction = direction;

    // The last arguments stack the face: rim 10, face 11, marks 12, hands 13, hub 14. The hub must
    // stay highest to cover the joint of the hands.
    Shape(root, "Rim", {}, Style(ShapeKind::Circle, {1.1f, 1.1f}, kBrassDark, kBrass, 0.6f, 0.1f), 10);
    Shape(root, "Face", {}, Style(ShapeKind::Circle, {0.86f, 0.86f}, kWoodDark, kWood, 0.3f), 11);
    // Four brass hour marks, then the hands: one for a quarter turn, a pair for a half.
    constexpr engine::Vector3 kMarks[] = {{0, 0.33f, 0}, {0.33f, 0, 0}, {0, -0.33f, 0}, {-0.33f, 0, 0}};
    for (const engine::Vector3& at : kMarks) {
        Shape(root, "Mark", at, Style(ShapeKind::Circle, {0.08f, 0.08f}, kBrass, kBrass, 0, 0.05f), 12);
    }
    const bool left = direction == Direction::Left90 || direction == Direction::Left180;
    // The sign shows the way of turning, while the number of hands shows the angle.
    const float lean = left ? 35.0f : -35.0f;
    Hand(root, "Hand", lean, 0.3f);
    if (direction == Direction::Left180 || direction == Direction::Right180) {
        // Opposite the first hand, so the pair forms one line through the hub: 35 and 215 to the
        // left, -35 and 145 to the right.
        Hand(root, "Second Hand", lean + 180, 0.3f);
    }
    Shape(root, "Hub", {}, Style(ShapeKind::Circle, {0.14f, 0.14f}, kBrassDark, kBrass, 0.5f), 14);
    return root;
}

}  // namespace

void RegisterRotatorTemplates() {
    struct Kind {
        const char* address;
        Direction direction;
    };
    static constexpr Kind kKinds[] = {
        {"Map Rotator Left 90", Direction::Left90},
        {"Map Rotator Right 90", Direction::Right90},
        {"Map Rotator Left 180", Direction::Left180},
        {"Map Rotator Right 180", Direction::Right180},
    };
    for (const Kind& kind : kKinds) {
        // The builder is called after this function has returned, so it captures the row by value.
        // The address inside points at a string literal, which lives as long as the program, and
        // also names the built object.
        engine::Assets::RegisterTemplate(kind.address, kind.address,
                                         [kind](engine::Transform* parent) -> engine::SceneObject& {
                                             return BuildRotator(parent, kind.address, kind.direction);
                                         });
    }
}

}  // namespace content
