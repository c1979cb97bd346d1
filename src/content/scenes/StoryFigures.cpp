/*
 * Builds the people and lights of the story pictures as small trees of simple shapes. Girl and Boy
 * each create a root whose scale sets the size and, with a negative x, mirrors the whole figure.
 * Limbs and head hang from child pivots, so one angle turns a part with all its shapes.
 * SittingGirl only feeds Girl a fixed pose and a lowered root. Nothing here animates: the returned
 * root or renderer is what a caller can move or fade.
 */
#include "content/scenes/StoryFigures.h"

#include <string>

#include "content/scenes/BackdropShapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace content::story {
namespace {

using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The heroine's colours (HeroineFigure.cpp), so she is the same girl in the pictures.
constexpr Color kSkinLow{0.96f, 0.74f, 0.62f}, kSkinHigh{1.0f, 0.86f, 0.74f};
constexpr Color kHairLow{0.24f, 0.12f, 0.17f}, kHairHigh{0.42f, 0.22f, 0.24f};
constexpr Color kDressLow{0.78f, 0.74f, 0.93f}, kDressHigh{1.0f, 0.97f, 0.92f};
constexpr Color kLegLow{0.16f, 0.12f, 0.22f}, kLegHigh{0.30f, 0.24f, 0.38f};
constexpr Color kScarfNear{1.0f, 0.40f, 0.24f}, kScarfFar{0.93f, 0.22f, 0.30f};
constexpr Color kEye{0.16f, 0.09f, 0.18f};
constexpr Color kCheek{1.0f, 0.62f, 0.60f};

ShapeStyle Style(ShapeKind kind, Vector2 size, Color low, Color high, float rim, float corner = 0) {
    ShapeStyle s;
    s.kind = kind;
    s.size = size;
    s.bottom = low;
    s.top = high;
    s.rim = rim;
    s.cornerRadius = corner;
    return s;
}

Transform& Node(Transform& parent, const char* name, Vector3 at, float turn = 0) {
    auto& object = engine::SceneObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    if (turn != 0) object.GetTransform().SetLocalEulerAngles({0, 0, turn});
    return object.GetTransform();
}

// A limb hanging from its joint, turned `angle` degrees forward (towards +x).
void Limb(Transform& figure, const char* name, Vector3 joint, const ShapeStyle& style,
          float angle, const std::shared_ptr<engine::Material>& material) {
    Transform& pivot = Node(figure, name, joint, angle);
    backdrop::Painter limb(pivot, material);
    // Shifts the shape so that the joint lies at the centre of the capsule's upper round end and
    // the pivot swings it from there. Girl's leg, 0.17 by 0.7, gets -0.35 + 0.085 = -0.265, so it
    // reaches 0.615 below a joint at 0.62 and ends almost exactly at her feet.
    limb.Shape(name, style, {0, -style.size.y * 0.5f + style.size.x * 0.5f});
}

}  // namespace

Transform& Girl(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 feet, float scale,
                const Pose& pose, bool faceLeft) {
    // The root's own turn lies outside its mirrored scale, so facing left doesn't flip it as it
    // flips the limb angles; the sign is chosen here. A lean of 4 becomes -4 facing +x and +4
    // facing -x, forward both times.
    Transform& root = Node(parent, "Girl", feet, pose.lean * (faceLeft ? 1.0f : -1.0f));
    root.SetLocalScale({faceLeft ? -scale : scale, scale, scale});
    backdrop::Painter p(root, material);
    const auto leg = Style(ShapeKind::Capsule, {0.17f, 0.7f}, kLegLow, kLegHigh, 0.2f);
    // Skin colour at the bottom and dress colour at the top make sleeve and bare hand out of one
    // shape.
    const auto arm = Style(ShapeKind::Capsule, {0.14f, 0.5f}, kSkinHigh, kDressHigh, 0.25f);
    Limb(root, "Back Arm", {-0.05f, 1.32f, 0}, arm, pose.backArm, material);
    Limb(root, "Back Leg", {-0.06f, 0.62f, 0}, leg, pose.backLeg, material);
    Limb(root, "Front Leg", {0.06f, 0.62f, 0}, leg, pose.frontLeg, material);
    // The scarf's tail streams back from the knot in two falling pieces.
    p.Shape("Scarf Tail", Style(ShapeKind::Capsule, {0.16f, 0.62f}, kScarfFar, kScarfNear, 0.2f), {-0.3f, 1.28f},
            62);
    p.Shape("Scarf End", Style(ShapeKind::Capsule, {0.14f, 0.42f}, kScarfFar, kScarfFar, 0.2f), {-0.62f, 1.12f},
            78);
    p.Shape("Skirt", Style(ShapeKind::RoundedBox, {0.46f, 0.58f}, kDressLow, kDressHigh, 0.25f, 0.05f),
            {0, 0.79f});
    // The wedges are centred 0.31 out and 0.18 wide, so their inner edges at 0.22 tuck under the
    // skirt's edge at 0.23 and leave no gap.
    p.Shape("Skirt Back", Style(ShapeKind::Wedge, {0.18f, 0.58f}, kDressLow, kDressHigh, 0.25f), {-0.31f, 0.79f});
    p.Shape("Skirt Front", Style(ShapeKind::Wedge, {0.18f, 0.58f}, kDressLow, kDressHigh, 0.25f), {0.31f, 0.79f}, 0,
            true);
    p.Shape("Bodice", Style(ShapeKind::RoundedBox, {0.44f, 0.52f}, kDressLow, kDressHigh, 0.3f, 0.17f),
            {0, 1.16f});
    // The shapes drawn with `h` are placed relative to this neck pivot, so headTilt turns hair,
    // face and eye together. A new piece of the head belongs on `h`, or it stays behind when she
    // looks up.
    Transform& head = Node(root, "Head", {0, 1.45f, 0}, pose.headTilt);
    backdrop::Painter h(head, material);
    h.Shape("Hair Back", Style(ShapeKind::Circle, {0.64f, 0.64f}, kHairLow, kHairHigh, 0.35f), {-0.06f, 0.29f});
    h.Shape("Hair Bob", Style(ShapeKind::Capsule, {0.32f, 0.52f}, kHairLow, kHairHigh, 0.35f), {-0.2f, 0.1f});
    h.Shape("Face", Style(ShapeKind::Circle, {0.56f, 0.56f}, kSkinLow, kSkinHigh, 0.2f), {0.04f, 0.24f});
    if (pose.eyesClosed) {
        h.Shape("Eye", Style(ShapeKind::Capsule, {0.11f, 0.035f}, kEye, kEye, 0), {0.2f, 0.22f});
    } else {
        h.Shape("Eye", Style(ShapeKind::Capsule, {0.07f, 0.11f}, kEye, kEye, 0), {0.2f, 0.24f});
    }
    h.Shape("Cheek", Style(ShapeKind::Circle, {0.08f, 0.08f}, kCheek, kCheek, 0), {0.15f, 0.14f});
    h.Shape("Fringe", Style(ShapeKind::Capsule, {0.54f, 0.25f}, kHairLow, kHairHigh, 0.35f), {0.02f, 0.47f});
    h.Shape("Fringe Lock", Style(ShapeKind::Wedge, {0.18f, 0.13f}, kHairLow, kHairHigh, 0.2f), {0.08f, 0.38f}, 0,
            true);
    // Drawn with the body's painter, so it stays put while the head tilts. It spans 1.305 to
    // 1.475, across the bodice's top at 1.42 and the neck pivot at 1.45.
    p.Shape("Scarf Knot", Style(ShapeKind::Capsule, {0.5f, 0.17f}, kScarfFar, kScarfNear, 0.3f), {0, 1.39f});
    Limb(root, "Front Arm", {0.05f, 1.32f, 0}, arm, pose.frontArm, material);
    return root;
}

Transform& SittingGirl(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 at,
                       float scale) {
    // Her hips (0.62 up her figure) rest on the ground: legs forward, the back arm propping her.
    constexpr Pose kSitting{86, 80, 28, -38, 0, 10, false};
    // Girl expects the feet of an upright figure, so the root goes below the ground by about the
    // height of the hips. At scale 1.5 it drops 0.9 and the hip joints, 0.93 up, end 0.03 above
    // `at`.
    return Girl(parent, material, {at.x, at.y - 0.6f * scale, at.z}, scale, kSitting);
}

// Has one fixed stance instead of a Pose. His proportions are already larger than Girl's, about
// 2.6 high at scale 1 against her 2.05, so equal scales still leave him the taller.
Transform& Boy(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 feet, float scale,
               bool faceLeft) {
    constexpr Color kCoatLow{0.12f, 0.22f, 0.34f}, kCoatHigh{0.26f, 0.42f, 0.56f};
    Transform& root = Node(parent, "Boy", feet);
    root.SetLocalScale({faceLeft ? -scale : scale, scale, scale});
    backdrop::Painter p(root, material);
    const auto leg = Style(ShapeKind::Capsule, {0.2f, 0.9f}, kLegLow, kLegHigh, 0.2f);
    const auto arm = Style(ShapeKind::Capsule, {0.17f, 0.72f}, kCoatLow, kCoatHigh, 0.25f);
    Limb(root, "Back Arm", {-0.06f, 1.78f, 0}, arm, -8, material);
    Limb(root, "Back Leg", {-0.08f, 0.86f, 0}, leg, -4, material);
    Limb(root, "Front Leg", {0.08f, 0.86f, 0}, leg, 4, material);
    p.Shape("Coat", Style(ShapeKind::RoundedBox, {0.6f, 1.2f}, kCoatLow, kCoatHigh, 0.3f, 0.2f), {0, 1.38f});
    Transform& head = Node(root, "Head", {0, 1.98f, 0}, 6);
    backdrop::Painter h(head, material);
    h.Shape("Face", Style(ShapeKind::Circle, {0.6f, 0.6f}, kSkinLow, kSkinHigh, 0.2f), {0.03f, 0.3f});
    h.Shape("Hair", Style(ShapeKind::Capsule, {0.66f, 0.3f}, kHairLow, kHairHigh, 0.35f), {-0.02f, 0.52f});
    h.Shape("Hair Back", Style(ShapeKind::Circle, {0.4f, 0.4f}, kHairLow, kHairHigh, 0.35f), {-0.2f, 0.4f});
    h.Shape("Eye", Style(ShapeKind::Capsule, {0.07f, 0.11f}, kEye, kEye, 0), {0.21f, 0.3f});
    Limb(root, "Front Arm", {0.06f, 1.78f, 0}, arm, 40, material);
    return root;
}

engine::SpriteRenderer& Glow(Transform& parent, const std::shared_ptr<engine::Material>& material, Vector3 at,
                             Color color, float core, float reach) {
    auto& object = engine::SceneObject::Create("Glow", &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& sprite = object.Attach<engine::SpriteRenderer>();
    ShapeStyle s;
    s.kind = ShapeKind::Circle;
    s.size = {core, core};
    // The colour goes into the style, which leaves SetColor free for fading: Ripple and FadeIn
    // pass it white with a changing alpha and would overwrite a colour set there.
    s.bottom = s.top = color;
    s.glow = reach;
    sprite.SetStyle(s);
    sprite.SetMaterial(material);
    sprite.SetSortingLayer(backdrop::kSortingLayer);
    return sprite;
}

}  // namespace content::story
