#include "content/templates/HeroineFigure.h"

#include <memory>
#include <string>

#include "content/templates/TemplateParts.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerPresentation.h"

namespace content {
namespace {

using engine::Color;
using parts::Style;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

// A coral scarf reads against both the amber ground and the violet dusk; the pale dress and
// dark hair give her a clear silhouette at phone size.
constexpr Color kSkinLow{0.96f, 0.74f, 0.62f}, kSkinHigh{1.0f, 0.86f, 0.74f};
constexpr Color kHairLow{0.24f, 0.12f, 0.17f}, kHairHigh{0.42f, 0.22f, 0.24f};
constexpr Color kDressLow{0.78f, 0.74f, 0.93f}, kDressHigh{1.0f, 0.97f, 0.92f};
constexpr Color kLegLow{0.16f, 0.12f, 0.22f}, kLegHigh{0.30f, 0.24f, 0.38f};
constexpr Color kScarfNear{1.0f, 0.40f, 0.24f}, kScarfFar{0.93f, 0.22f, 0.30f};
constexpr Color kEye{0.16f, 0.09f, 0.18f};
constexpr Color kCheek{1.0f, 0.62f, 0.60f};
constexpr Color kWisp{1.0f, 0.95f, 0.72f};

// Drawing order within her: back limbs, then the dress, the head and the front limbs.
enum Order : int {
    kBackArm = 10,
    kBackLeg,
    kFrontLeg,
    kHairBack,
    kScarfTail,
    kSkirt,
    kTorso,
    kHead,
    kFace,
    kFringe,
    kScarfKnot,
    kFrontArm,
};

class FigureBuilder {
public:
    explicit FigureBuilder(std::shared_ptr<engine::Material> material) : material_(std::move(material)) {}

    engine::SceneObject& Pivot(engine::SceneObject& parent, std::string name, Vector3 at) {
        auto& object = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
        object.GetTransform().SetLocalPosition(at);
        return object;
    }

    engine::SpriteRenderer& Part(engine::SceneObject& parent, std::string name, Vector3 at,
                                 const engine::ShapeStyle& style, int order, Vector3 scale = {1, 1, 1}) {
        auto& object = Pivot(parent, std::move(name), at);
        object.GetTransform().SetLocalScale(scale);
        auto& sprite = object.Attach<engine::SpriteRenderer>();
        sprite.SetStyle(style);
        Own(sprite, order);
        return sprite;
    }

    void Own(engine::Drawable& drawable, int order) {
        drawable.SetOrderInLayer(order);
        drawable.SetMaterial(material_);
        drawables_.emplace_back(drawable);
    }

    std::vector<engine::Ref<engine::Drawable>> Take() { return std::move(drawables_); }

private:
    std::shared_ptr<engine::Material> material_;
    std::vector<engine::Ref<engine::Drawable>> drawables_;
};

// A limb hangs from its pivot (hip or shoulder), so turning the pivot swings it.
engine::SceneObject& Limb(FigureBuilder& b, engine::SceneObject& figure, const std::string& name, Vector3 joint,
                          const engine::ShapeStyle& style, int order) {
    auto& pivot = b.Pivot(figure, name, joint);
    b.Part(pivot, name + "Shape", {0, -style.size.y * 0.5f + style.size.x * 0.5f, 0}, style, order);
    return pivot;
}

}  // namespace

std::vector<engine::Ref<engine::Drawable>> BuildHeroineFigure(engine::SceneObject& root,
                                                              PlayerPresentation& presentation) {
    // Her own material: a dash's or a feather's tint touches nothing else, and one material
    // keeps every part in one draw.
    FigureBuilder b(std::make_shared<engine::Material>("Heroine"));
    auto& figure = b.Pivot(root, "Figure", {});
    presentation.figure = engine::Ref<engine::SceneObject>(figure);

    const auto leg = Style(ShapeKind::Capsule, {0.17f, 0.7f}, kLegLow, kLegHigh, 0.2f);
    const auto arm = Style(ShapeKind::Capsule, {0.14f, 0.5f}, kSkinHigh, kDressHigh, 0.25f);
    presentation.backArm = engine::Ref<engine::SceneObject>(Limb(b, figure, "BackArm", {-0.05f, 1.32f, 0}, arm, kBackArm));
    presentation.backLeg = engine::Ref<engine::SceneObject>(Limb(b, figure, "BackLeg", {-0.06f, 0.62f, 0}, leg, kBackLeg));
    presentation.frontLeg = engine::Ref<engine::SceneObject>(Limb(b, figure, "FrontLeg", {0.06f, 0.62f, 0}, leg, kFrontLeg));
    presentation.frontArm = engine::Ref<engine::SceneObject>(Limb(b, figure, "FrontArm", {0.05f, 1.32f, 0}, arm, kFrontArm));

    // The dress: a bodice over an A-line skirt (a box between two wedges flaring outwards).
    b.Part(figure, "Bodice", {0, 1.16f, 0}, Style(ShapeKind::RoundedBox, {0.44f, 0.52f}, kDressLow, kDressHigh, 0.3f, 0, 0.17f),
           kTorso);
    const auto skirt = Style(ShapeKind::RoundedBox, {0.46f, 0.58f}, kDressLow, kDressHigh, 0.25f, 0, 0.05f);
    b.Part(figure, "Skirt", {0, 0.79f, 0}, skirt, kSkirt);
    const auto flare = Style(ShapeKind::Wedge, {0.18f, 0.58f}, kDressLow, kDressHigh, 0.25f);
    b.Part(figure, "SkirtBack", {-0.31f, 0.79f, 0}, flare, kSkirt);
    b.Part(figure, "SkirtFront", {0.31f, 0.79f, 0}, flare, kSkirt, {-1, 1, 1});

    // The head, the hair falling to a bob at the back, the fringe over the brow.
    b.Part(figure, "HairBack", {-0.06f, 1.74f, 0}, Style(ShapeKind::Circle, {0.64f, 0.64f}, kHairLow, kHairHigh, 0.35f),
           kHairBack);
    b.Part(figure, "HairBob", {-0.2f, 1.55f, 0}, Style(ShapeKind::Capsule, {0.32f, 0.52f}, kHairLow, kHairHigh, 0.35f),
           kHairBack);
    b.Part(figure, "Head", {0.04f, 1.69f, 0}, Style(ShapeKind::Circle, {0.56f, 0.56f}, kSkinLow, kSkinHigh, 0.2f), kHead);
    b.Part(figure, "Eye", {0.2f, 1.69f, 0}, Style(ShapeKind::Capsule, {0.07f, 0.11f}, kEye, kEye, 0), kFace);
    b.Part(figure, "Cheek", {0.15f, 1.59f, 0}, Style(ShapeKind::Circle, {0.08f, 0.08f}, kCheek, kCheek, 0), kFace);
    // The fringe rides the crown, joining the hair behind, with a lock swept over the brow.
    const auto fringe = Style(ShapeKind::Capsule, {0.54f, 0.25f}, kHairLow, kHairHigh, 0.35f);
    b.Part(figure, "Fringe", {0.02f, 1.92f, 0}, fringe, kFringe);
    const auto lock = Style(ShapeKind::Wedge, {0.18f, 0.13f}, kHairLow, kHairHigh, 0.2f);
    b.Part(figure, "FringeLock", {0.08f, 1.83f, 0}, lock, kFringe, {-1, 1, 1});

    // The scarf: a knot at the neck and its tail, a line the presentation keeps trailing.
    auto& neck = b.Pivot(figure, "Neck", {-0.08f, 1.39f, 0});
    presentation.neck = engine::Ref<engine::SceneObject>(neck);
    b.Part(figure, "ScarfKnot", {0, 1.39f, 0}, Style(ShapeKind::Capsule, {0.5f, 0.17f}, kScarfFar, kScarfNear, 0.3f),
           kScarfKnot);
    auto& tail = b.Pivot(root, "Scarf", {}).Attach<engine::LineRenderer>();
    tail.SetWidth(0.17f);
    tail.SetColors(kScarfNear, kScarfFar);
    b.Own(tail, kScarfTail);
    presentation.scarf = engine::Ref<engine::LineRenderer>(tail);

    // Her companion wisp; the presentation moves it round her head and in front or behind.
    engine::ShapeStyle glow = Style(ShapeKind::Circle, {0.26f, 0.26f}, kWisp, kWisp, 0.6f);
    glow.glow = 0.4f;
    presentation.wisp = engine::Ref<engine::SpriteRenderer>(b.Part(root, "Wisp", {0.8f, 1.55f, 0}, glow, kFrontArm + 1));
    return b.Take();
}

}  // namespace content
