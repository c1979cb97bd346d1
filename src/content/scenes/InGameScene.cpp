/*
 * Registers two things at start-up: a template for colour filters and the builder that fills the
 * level scene. When the scene manager runs the builder, it sets up the camera rig, the post
 * processing, the cutscene manager, the slow motion gauge and finally the stage object. The stage
 * object receives the colour filter by looking up the template under the name it was registered
 * with, so both sides share one constant. Parts that need references are given them right after
 * they are attached, and the gauge is kept asleep until its own are set.
 */
#include "content/scenes/InGameScene.h"

#include "content/scenes/CameraRig.h"
#include "content/scenes/SceneMusic.h"
#include "core/CachePool.h"
#include "cutscene/CutsceneManager.h"
#include "effects/ColorFilter.h"
#include "effects/PostProcessingController.h"
#include "platform/assets/Assets.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "player/SlowMotionGauge.h"
#include "records/RunKeeper.h"
#include "stage/StageManager.h"

namespace content {
namespace {

constexpr const char* kColorFilterTemplate = "Color Filter";

// A plain square tinted by the level's record; levels lay it over an area to shift its hue.
engine::SceneObject& BuildColorFilter(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create(kColorFilterTemplate, parent);
    engine::ShapeStyle style;
    style.kind = engine::ShapeKind::RoundedBox;
    style.bottom = engine::Color::White();
    style.top = engine::Color::White();
    root.Attach<engine::SpriteRenderer>().SetStyle(style);
    root.Attach<ColorFilter>();
    return root;
}

engine::ui::Image& GaugeImage(const char* name, engine::Transform* parent, const char* shape, engine::Color tint) {
    auto& object = engine::SceneObject::Create(name, parent);
    auto& rect = object.Attach<engine::ui::UiRect>();
    // Chooses between two layouts by what the parent carries. The gauge root has no Image, so
    // "Background" takes the fixed-size branch, while "Fill" and "Flash" hang under "Background"
    // and stretch over it, following its size and place.
    if (parent && parent->Object().Find<engine::ui::Image>()) {
        rect.Fill();
    } else {
        // The body's point is 1.5 above her feet; the ring sits just over her head.
        rect.SetAnchors({0, 0});
        // A negative pivot puts the pinned point below the picture: 0.55 of the height of 38
        // leaves its lower edge about 21 units above that point.
        rect.SetPivot({0.5f, -0.55f});
        rect.SetSize({38, 38});
    }
    auto& image = object.Attach<engine::ui::Image>();
    image.SetShape(shape);
    image.SetTint(tint);
    return image;
}

// A ring above the heroine that empties as slow motion is spent and flashes when full again.
void BuildSlowMotionGauge() {
    auto& root = engine::SceneObject::Create("Slow Motion Gauge");
    // Asleep while it is built, so the gauge cannot wake before its three images and flash colour
    // are assigned below.
    root.Deactivate();
    root.Attach<engine::ui::Canvas>().SetReferenceResolution({1280, 720});
    root.Attach<engine::ui::UiRect>().Fill();
    root.Attach<engine::ui::CanvasGroup>();
    auto& body = GaugeImage("Background", &root.GetTransform(), "Circle", {0.08f, 0.06f, 0.12f, 0.55f});
    auto& fill = GaugeImage("Fill", &body.GetTransform(), "Ring", {0.75f, 0.95f, 0.55f, 1});
    fill.SetFill(engine::ui::FillMethod::Radial);
    auto& flash = GaugeImage("Flash", &body.GetTransform(), "Circle", engine::Color::White());
    auto& gauge = root.Attach<SlowMotionGauge>();
    gauge.background = body;
    gauge.fill = fill;
    gauge.flash = flash;
    gauge.flashColor = {1, 1, 0.85f, 0.8f};
    root.Activate();
}

void BuildInGame(engine::Scene&) {
    BuildCameraRig();
    auto& effects = engine::SceneObject::Create("Post Processing");
    effects.Attach<engine::PostProcessVolume>().profile = engine::PostProfile::WithEveryEffect();
    effects.Attach<PostProcessingController>();
    engine::SceneObject::Create("Cutscene Manager").Attach<CutsceneManager>();
    BuildSlowMotionGauge();

    auto& stageObject = engine::SceneObject::Create("Stage Manager");
    auto& manager = stageObject.Attach<stage::StageManager>();
    // If the template or its ColorFilter is missing, the manager's reference simply stays as it
    // was and the scene is still built.
    if (engine::SceneObject* filter = engine::Assets::Prototype(kColorFilterTemplate)) {
        if (auto* component = filter->Find<ColorFilter>()) manager.colorFilterTemplate = engine::Ref<ColorFilter>(*component);
    }
    LevelSound(manager);
    stageObject.Attach<records::RunKeeper>();
}

}  // namespace

void RegisterInGameScene() {
    // BuildInGame asks for the prototype by this same name, so changing one without the other
    // would leave the manager with no filter.
    engine::Assets::RegisterTemplate(kColorFilterTemplate, kColorFilterTemplate, BuildColorFilter);
    engine::SceneManager::Register(std::string(CachePool::SceneName_InGame), BuildInGame);
}

}  // namespace content
