/*
 * Registers the builders for a travelling box and for cogwheels in two sizes. The box is a
 * kinematic body with an Animator; when a trigger moves the Animator into one of its two travel
 * states, a state behaviour reads the path from the MovingBox on the same object and turns the
 * arrow to match. Its animator controller is built once and shared by the boxes. Both wheels come
 * from one builder whose measurements are fractions of the diameter, and box and wheels get their
 * looping sound from the same helper.
 */
#include "content/templates/MovingTemplates.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/templates/TemplateParts.h"
#include "core/CachePool.h"
#include "objects/Cogwheel.h"
#include "objects/MovingBox.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/LoopSFXPlayer.h"

namespace content {
namespace {

using engine::Color;
using engine::ShapeKind;
using parts::Child;
using parts::Shape;
using parts::Style;

// The cave's deep blue stone with cyan crystal light; the cogs are dark iron with a cold sheen.
constexpr Color kCaveStone{0.10f, 0.16f, 0.30f};
constexpr Color kCaveStoneLit{0.32f, 0.52f, 0.78f};
constexpr Color kCrystal{0.45f, 0.95f, 1.0f};
constexpr Color kCrystalDeep{0.10f, 0.55f, 0.75f};
constexpr Color kIron{0.14f, 0.17f, 0.24f};
constexpr Color kIronLit{0.42f, 0.52f, 0.66f};

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return parts::Clip(name, "that moving piece"); }


// Puts the source and the player on the piece's root, the source first. The loop and its closing
// sound are separate clips, with 0.3 for both fades.
LoopSFXPlayer& LoopSound(engine::SceneObject& root, const char* loop, const char* outro) {
    root.Attach<engine::SoundSource>();
    auto& player = root.Attach<LoopSFXPlayer>();
    player.loop = Clip(loop);
    player.outro = Clip(outro);
    player.fadeInDuration = 0.3f;
    player.fadeOutDuration = 0.3f;
    return player;
}

// Turns the box's crystal arrow the way the leg now under way runs: "ToLeft" shows the leg
// that runs left (down on a vertical path), "ToRight" the other one.
class ArrowTurn : public engine::StateBehaviour {
public:
    // Keeps nothing but the flag for its state. The box and the arrow are looked up through the
    // animator on each entry, so no box's data is stored here.
    explicit ArrowTurn(bool toLeft) : toLeft_(toLeft) {}
    void OnStateEnter(engine::Animator& animator) override {
        // Without a MovingBox on the animator's object, or a child named "Arrow", the state
        // changes nothing.
        const auto* box = animator.Object().Find<MovingBox>();
        engine::Transform* arrow = box ? animator.GetTransform().FindChild("Arrow") : nullptr;
        if (!arrow) return;
        const engine::Vector3 d = box->relativeDestination;
        // Left or right is decided by x, and y counts only when x is exactly 0. For a path of (0,
        // 4) the forward leg does not run left, so "ToRight" keeps (0, 4) and turns the arrow to
        // 90 degrees, while "ToLeft" flips it to (0, -4) and gives -90.
        const bool forwardRunsLeft = d.x != 0 ? d.x < 0 : d.y < 0;
        const engine::Vector3 leg = forwardRunsLeft == toLeft_ ? d : d * -1.0f;
        const float degrees = std::atan2(leg.y, leg.x) * 180 / std::numbers::pi_v<float>;
        arrow->SetLocalEulerAngles({0, 0, degrees});
        // A box with no destination has no direction to show: atan2 of two zeros gives 0, which
        // would point right, so the arrow is hidden instead.
        arrow->Object().Activate(leg.x != 0 || leg.y != 0);
    }

private:
    bool toLeft_;
};

// Built on the first call and then handed out as const, so the boxes share one graph. No
// transition leads into "Still" and it has no behaviour, so the arrow keeps its built pose until a
// trigger fires.
std::shared_ptr<const engine::AnimatorController> BoxController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Moving Box");
        c->AddTrigger("ToLeft").AddTrigger("ToRight");
        c->AddState("Still", 1, true);
        const int left = c->AddState("ToLeft", 1, true);
        const int right = c->AddState("ToRight", 1, true);
        c->AddBehaviour<ArrowTurn>(left, true);
        c->AddBehaviour<ArrowTurn>(right, false);
        using engine::ConditionKind;
        // Starting from any state lets a box reverse without a separate transition for each pair
        // of states. The conditions use MovingBox's own parameter constants, so the trigger names
        // added above must agree with them.
        c->AddTransition({engine::AnimatorTransition::kAnyState, left, {{ConditionKind::Trigger, MovingBox::AnimParam_ToLeft, 0}}, 0, false, true});
        c->AddTransition({engine::AnimatorTransition::kAnyState, right, {{ConditionKind::Trigger, MovingBox::AnimParam_ToRight, 0}}, 0, false, true});
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// A 1 × 1 box of cave stone with crystal edges and an arrow showing which way it travels.
engine::SceneObject& BuildMovingBox(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Moving Box", parent);
    root.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    // Kinematic, so the box is moved by code and neither gravity nor her weight pushes it.
    root.Attach<engine::RigidBody>().SetKinematic(true);
    root.Attach<engine::BoxCollider>().SetSize({1, 1, 1});
    auto& body = root.Attach<engine::SpriteRenderer>();
    body.SetStyle(Style(ShapeKind::RoundedBox, {1, 1}, kCaveStone, kCaveStoneLit, 0.45f, 0, 0.08f));
    body.SetOrderInLayer(1);
    Shape(root, "Crystal Edge", {0, 0.44f, 0}, Style(ShapeKind::RoundedBox, {0.9f, 0.08f}, kCrystalDeep, kCrystal, 0.3f, 0.08f, 0.04f), 2);
    // A wedge's right angle, turned by 45 degrees, points along the arrow's +x.
    auto& arrow = Child(root, "Arrow", {});
    // The 45 degrees sit on the head and not on "Arrow", because ArrowTurn overwrites the rotation
    // of "Arrow" and would wipe out an offset kept there.
    Shape(arrow, "Arrow Head", {}, Style(ShapeKind::Wedge, {0.3f, 0.3f}, kCrystalDeep, kCrystal, 0.3f, 0.12f), 3)
        .GetTransform()
        .SetLocalEulerAngles({0, 0, 45});
    // The Animator must share the root with MovingBox, and "Arrow" must be under that root, since
    // ArrowTurn searches from the animator's own object.
    root.Attach<engine::Animator>().SetController(BoxController());
    LoopSound(root, "moving_box_loop", "moving_box_stop");
    root.Attach<MovingBox>();
    return root;
}

// A wheel of `diameter` with a ring of teeth and a hub; the wheel's footprint is a circle a
// little inside the teeth's tips, so the teeth read as the dangerous edge.
engine::SceneObject& BuildCogwheel(engine::Transform* parent, const char* name, float diameter, int teeth) {
    auto& root = engine::SceneObject::Create(name, parent);
    root.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    root.SetTag(std::string(CachePool::tag_metal));
    const float radius = diameter * 0.5f;
    // A capsule no taller than it is wide is a circle.
    auto& footprint = root.Attach<engine::CapsuleCollider>();
    // At diameter 1 this is a radius of 0.46 and a height of 0.92, exactly twice the radius, so
    // the capsule has no straight part. The teeth reach 0.43 + 0.1 = 0.53 from the centre, 0.07
    // beyond it.
    footprint.SetRadius(radius * 0.92f);
    footprint.SetHeight(diameter * 0.92f);

    // The drawn parts hang from this child, which Cogwheel receives as its mesh, while the
    // collider and the sound stay on the root.
    auto& wheel = Child(root, "Wheel", {});
    for (int i = 0; i < teeth; ++i) {
        // Each tooth is moved outwards along its pivot's y, so turning the pivot carries it round
        // the hub. Ten teeth stand 36 degrees apart, sixteen 22.5. With zero teeth the loop never
        // runs, so nothing is divided by zero.
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
        auto& pivot = Child(wheel, "Tooth", {});
        pivot.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        Shape(pivot, "Tooth Shape", {0, radius * 0.86f, 0},
              Style(ShapeKind::RoundedBox, {diameter * 0.16f, diameter * 0.2f}, kIron, kIronLit, 0.3f, 0, diameter * 0.03f), 2);
    }
    Shape(wheel, "Rim", {}, Style(ShapeKind::Circle, {diameter * 0.82f, diameter * 0.82f}, kIron, kIronLit, 0.45f), 3);
    Shape(wheel, "Spoke", {}, Style(ShapeKind::RoundedBox, {diameter * 0.7f, diameter * 0.1f}, kCaveStone, kCaveStoneLit, 0.2f), 4);
    Shape(wheel, "Spoke Across", {}, Style(ShapeKind::RoundedBox, {diameter * 0.1f, diameter * 0.7f}, kCaveStone, kCaveStoneLit, 0.2f), 4);
    Shape(wheel, "Hub", {}, Style(ShapeKind::Circle, {diameter * 0.22f, diameter * 0.22f}, kCrystalDeep, kCrystal, 0.4f, 0.1f), 5);

    LoopSound(root, "cogwheel_loop", "cogwheel_stop");
    auto& cog = root.Attach<Cogwheel>();
    cog.mesh = engine::Ref<engine::SceneObject>(wheel);
    return root;
}

}  // namespace

void RegisterMovingTemplates() {
    engine::Assets::RegisterTemplate("Moving Box", "Moving Box", BuildMovingBox);
    engine::Assets::RegisterTemplate("Cogwheel", "Cogwheel", [](engine::Transform* parent) -> engine::SceneObject& {
        return BuildCogwheel(parent, "Cogwheel", 1, 10);
    });
    // Tooth width follows the diameter: at 3 a tooth is 0.48 wide, and the middles of sixteen
    // teeth lie about 0.5 apart, which leaves little room for more.
    engine::Assets::RegisterTemplate("Big Cogwheel", "Big Cogwheel", [](engine::Transform* parent) -> engine::SceneObject& {
        return BuildCogwheel(parent, "Big Cogwheel", 3, 16);
    });
}

}  // namespace content
