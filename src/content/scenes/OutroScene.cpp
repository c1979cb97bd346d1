#include "content/scenes/OutroScene.h"

#include <cstdint>
#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/SceneMusic.h"
#include "content/scenes/StoryScenery.h"
#include "content/scenes/Storyboard.h"
#include "camera/CameraSet.h"
#include "core/CachePool.h"
#include "core/UUtil.h"
#include "cutscene/Cutscene.h"
#include "effects/PostProcessingController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/tween/Tweens.h"
#include "player/MobileInputUI.h"
#include "player/PlayerCharacter.h"
#include "pool/ReusableObject.h"
#include "stage/TransformData.h"
#include "story/EndingScene.h"
#include "story/IntroScene.h"
#include "story/Outro_Forest.h"
#include "story/OutroPlayScene.h"
#include "story/Rose.h"

namespace content {
namespace {

using backdrop::Painter;
using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Transform;
using engine::Vector3;

constexpr Vector3 kStart{2, 0.05f, 0};
constexpr float kTurf = 1.4f;  // the walkable grass, over drawn earth
constexpr float kGapFrom = 52, kGapTo = 55.5f;  // the one gap: jump it, or fly back
constexpr float kHouseX = 176;                    // her front wall, where the run ends
constexpr float kRoseX = kHouseX - 1.2f;  // by the door, just before the wall
constexpr float kArrivalX = kHouseX - 4.5f;  // where she stops, a step from the rose
constexpr float kFallY = -12;
constexpr double kTitleAfterArrival = 8;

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

void Ground(float fromX, float toX) {
    engine::SceneObject* ground = engine::Assets::Spawn("Ground Grass");
    if (!ground) return;
    if (auto* reusable = ground->Find<ReusableObject>()) {
        reusable->Reuse(stage::TransformData({(fromX + toX) * 0.5f, -kTurf * 0.5f, 0}, {}, {toX - fromX, kTurf, 2}));
    }
}

// Dark forest earth under the turf, deep enough to fill the foot of the view, with stones in it.
void Earth(const std::shared_ptr<engine::Material>& material, float fromX, float toX) {
    Painter p(engine::SceneObject::Create("Earth").GetTransform(), material);
    const float mid = (fromX + toX) * 0.5f;
    p.Shape("Earth Deep", Style(ShapeKind::RoundedBox, {toX - fromX, 40}, {0.03f, 0.04f, 0.03f}, {0.07f, 0.08f, 0.06f}),
            {mid, -kTurf - 25});
    p.Shape("Earth", Style(ShapeKind::RoundedBox, {toX - fromX, 6}, {0.07f, 0.08f, 0.06f}, {0.20f, 0.21f, 0.14f}, 0.05f),
            {mid, -kTurf - 3});
    backdrop::Scatter s(static_cast<std::uint32_t>(fromX + 1000));
    for (float x = fromX + 1; x < toX - 1; x += s.Range(2.5f, 6)) {
        const float w = s.Range(0.5f, 1.3f);
        const float y = -kTurf - s.Range(0.8f, 5);
        auto stone = Style(ShapeKind::RoundedBox, {w, w * 0.6f}, {0.10f, 0.11f, 0.10f}, {0.26f, 0.27f, 0.24f}, 0.3f,
                           w * 0.25f);
        p.Shape("Stone", stone, {x, y}, s.Range(-15, 15));
    }
}

// Her home at the end of the path: a small house whose wall stops her run by the door.
void House(const std::shared_ptr<engine::Material>& material) {
    auto& wall = engine::SceneObject::Create("House Wall");
    wall.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    wall.GetTransform().SetPosition({kHouseX + 5, 4, 0});
    wall.Attach<engine::BoxCollider>().SetSize({10, 8, 2});
    Painter p(story::Group(engine::SceneObject::Create("House").GetTransform(), "Front", {kHouseX + 4.5f, 0, 1.2f}),
              material);
    p.Shape("Wall", Style(ShapeKind::RoundedBox, {10, 7}, {0.46f, 0.36f, 0.30f}, {0.72f, 0.60f, 0.48f}, 0.15f),
            {0, 3.5f});
    const auto roof = Style(ShapeKind::Wedge, {6, 3.8f}, {0.40f, 0.18f, 0.16f}, {0.62f, 0.30f, 0.24f});
    p.Shape("Roof", roof, {-2.9f, 8.9f});
    p.Shape("Roof", roof, {2.9f, 8.9f}, 0, true);
    p.Shape("Door", Style(ShapeKind::RoundedBox, {1.8f, 3.6f}, {0.24f, 0.14f, 0.10f}, {0.40f, 0.24f, 0.15f}, 0.2f, 0.6f),
            {-3.2f, 1.8f});
    auto window = Style(ShapeKind::RoundedBox, {2, 1.6f}, {1.0f, 0.82f, 0.5f}, {1.0f, 0.88f, 0.62f}, 0, 0.2f);
    window.glow = 0.9f;
    p.Shape("Window", window, {1.8f, 4});
}

// The rose by the door, hidden (scale 0) until she is home; once it blooms, its animation
// sways it gently.
Rose& MakeRose(const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Rose");
    object.GetTransform().SetPosition({kRoseX, 0, -0.4f});
    Painter p(object.GetTransform(), material);
    p.Shape("Stem", Style(ShapeKind::Capsule, {0.09f, 1.2f}, {0.16f, 0.36f, 0.14f}, {0.26f, 0.5f, 0.22f}), {0, 0.6f});
    p.Shape("Leaf", Style(ShapeKind::Capsule, {0.16f, 0.4f}, {0.2f, 0.45f, 0.2f}, {0.35f, 0.62f, 0.3f}), {0.16f, 0.55f},
            -55);
    p.Shape("Leaf", Style(ShapeKind::Capsule, {0.16f, 0.36f}, {0.2f, 0.45f, 0.2f}, {0.35f, 0.62f, 0.3f}),
            {-0.15f, 0.8f}, 55);
    const auto petal = Style(ShapeKind::Circle, {0.34f, 0.34f}, {0.72f, 0.06f, 0.14f}, {0.96f, 0.25f, 0.30f}, 0.35f);
    for (const float x : {-0.13f, 0.13f}) p.Shape("Petal", petal, {x, 1.27f});
    auto heart = Style(ShapeKind::Circle, {0.3f, 0.3f}, {0.85f, 0.12f, 0.2f}, {1.0f, 0.42f, 0.42f}, 0.4f);
    heart.glow = 0.25f;
    p.Shape("Bloom", heart, {0, 1.36f});

    auto controller = std::make_shared<engine::AnimatorController>("Rose");
    const int sway = controller->AddState("Sway", 3, true);
    controller->AddMark(sway, 0, "SwayLeft").AddMark(sway, 1.5f, "SwayRight");
    auto& animator = object.Attach<engine::Animator>();
    animator.SetController(controller);
    animator.SetEnabled(false);  // until it blooms
    animator.OnMark.Add([transform = &object.GetTransform()](std::int32_t mark) {
        const float lean = mark == engine::NameId("SwayLeft") ? 4.0f : -4.0f;
        engine::Tweens::RotateTo(*transform, Vector3{0, 0, lean}, 1.5f, engine::TransformSpace::Local)
            .WithEase(engine::Ease::SineInOut);
    });
    auto& rose = object.Attach<Rose>();
    rose.size = 1.6f;
    rose.bloomDelay = 0.6f;
    return rose;
}

// Watches her run: a fall flies her back to the start; reaching the door stops her, makes the
// rose bloom and, a little later, ends the story at the title.
class OutroRun : public engine::Component {
public:
    engine::Ref<OutroPlayScene> scene;
    engine::Ref<Rose> rose;

protected:
    void OnPhysicsStep() override {
        const PlayerCharacter* player = PlayerCharacter::Instance();
        if (!player || player->NowInFly()) return;
        const Vector3 at = player->GetTransform().Position();
        if (at.y < kFallY) {
            if (OutroPlayScene* outro = scene.Get()) outro->Restart();
            return;
        }
        if (home_ || at.x < kArrivalX) return;
        home_ = true;
        PlayerCharacter::SetNowInPlay(false);  // she stops running: she is home
        if (Rose* r = rose.Get()) r->Bloom();
        UUtil::WaitTime(static_cast<float>(kTitleAfterArrival), [] { EndingScene::ToTitle(); }, false);
    }

private:
    bool home_ = false;
};

void BuildOutro() {
    SceneMusic("music_ending_loop", "ambience_chapter3_loop");
    // Closer than in the levels, a little ahead of her and above, so the forest fills the view;
    // not so far ahead that a phone held upright loses her.
    BuildCameraRig().SetManualOffset({1.5f, 2.2f, 10});
    auto& effects = engine::SceneObject::Create("Post Processing");
    effects.Attach<engine::PostProcessVolume>();
    effects.Attach<PostProcessingController>();
    const auto material = std::make_shared<engine::Material>("Outro");

    Ground(-30, kGapFrom);
    Ground(kGapTo, kHouseX + 60);
    Earth(material, -30, kGapFrom);
    Earth(material, kGapTo, kHouseX + 60);
    House(material);
    Rose& rose = MakeRose(material);

    auto& sceneObject = engine::SceneObject::Create("Outro Play Scene");
    auto& start = engine::SceneObject::Create("Start Point");
    start.GetTransform().SetPosition(kStart);
    auto& outro = sceneObject.Attach<OutroPlayScene>();
    outro.startPoint = start;
    sceneObject.Attach<EndingScene>();
    auto& run = sceneObject.Attach<OutroRun>();
    run.scene = outro;
    run.rose = rose;

    // The outro's cutscene: words over the run, and the weather clearing as she nears home.
    auto timeline = std::make_shared<engine::Timeline>();
    story::CaptionTrack captions(*timeline);
    captions.Caption("She ran home through the birches.", 1.5, 6);
    timeline->AddCueLane().At(7.5, [] {
        if (auto* forest = engine::SceneManager::FindFirst<Outro_Forest>()) forest->ClearWeather();
    });
    captions.Caption("The rain stopped,\nand the sky cleared.", 8.5, 13);
    captions.Caption("By the door, a rose bloomed.", 17, 22);
    timeline->SetDuration(22.5);
    auto& cutsceneObject = engine::SceneObject::Create("Outro Cutscene");
    cutsceneObject.Attach<engine::TimelinePlayer>().SetTimeline(timeline);
    auto& cutscene = cutsceneObject.Attach<Cutscene>();

    // No cutscene manager here: she keeps running while the outro's cutscene plays.
    auto& intro = engine::SceneObject::Create("Intro Scene").Attach<IntroScene>();
    intro.outroCutscene = cutscene;

    if (engine::SceneObject* player = engine::Assets::Spawn("Player")) player->GetTransform().SetPosition(kStart);
    PlayerCharacter::SetNowInPlay(true);
    // On a phone the gap needs the on-screen Jump button, as in the levels.
    UI::UIScene<MobileInputUI>::Load();
}

}  // namespace

void RegisterOutroScene() {
    engine::SceneManager::Register(kOutroScene, [](engine::Scene&) { BuildOutro(); });
}

}  // namespace content
