#include "content/scenes/InGameScene.h"

#include "content/scenes/CameraRig.h"
#include "core/CachePool.h"
#include "cutscene/CutsceneManager.h"
#include "effects/ColorFilter.h"
#include "effects/PostProcessingController.h"
#include "platform/assets/Assets.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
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

void BuildInGame(engine::Scene&) {
    BuildCameraRig();
    auto& effects = engine::SceneObject::Create("Post Processing");
    effects.Attach<engine::PostProcessVolume>();
    effects.Attach<PostProcessingController>();
    engine::SceneObject::Create("Cutscene Manager").Attach<CutsceneManager>();

    auto& stageObject = engine::SceneObject::Create("Stage Manager");
    auto& manager = stageObject.Attach<stage::StageManager>();
    if (engine::SceneObject* filter = engine::Assets::Prototype(kColorFilterTemplate)) {
        if (auto* component = filter->Find<ColorFilter>()) manager.colorFilterTemplate = engine::Ref<ColorFilter>(*component);
    }
}

}  // namespace

void RegisterInGameScene() {
    engine::Assets::RegisterTemplate(kColorFilterTemplate, kColorFilterTemplate, BuildColorFilter);
    engine::SceneManager::Register(std::string(CachePool::SceneName_InGame), BuildInGame);
}

}  // namespace content
