/*
 * Builds the outro's forest as layers at set depths and registers it both as a background and as a
 * scene. From far to near come the skies, then three rows of birches with fog banks between them,
 * and rain that goes with the camera. Two skies are made, a grey one that is awake and a clear one
 * left asleep for the forest component to use. The whole tree is assembled under a sleeping root,
 * which is woken last, when the components have their settings and references.
 */
#include "content/scenes/MainBackgroundScene.h"

#include <memory>

#include "camera/CameraFollowParticle.h"
#include "content/scenes/BackdropShapes.h"
#include "content/scenes/BirchForest.h"
#include "content/scenes/StoryFigures.h"
#include "content/scenes/StoryScenery.h"
#include "effects/BackgroundRoot.h"
#include "effects/BackgroundSky.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "stage/BackgroundScenes.h"
#include "story/Outro_Forest.h"

namespace content {
namespace {

using backdrop::Painter;
using engine::Color;
using engine::ShapeStyle;
using engine::Transform;

// The outro's path runs from about x = 0 to 170 at height 0.
constexpr float kFromX = -80, kToX = 300;
// Used for the birches as well as the rain's fog banks, so that trees and fog share one colour;
// changing it in only one place would make the rows stand out from the mist.
constexpr Color kRainMist{0.42f, 0.47f, 0.46f};
constexpr Color kClearMist{0.78f, 0.80f, 0.70f};

// A sky that follows the camera (BackgroundSky), with its bands and, for the clear one, a sun.
engine::SceneObject& SkyObject(Transform& folder, const std::shared_ptr<engine::Material>& material, const char* name,
                               Color top, Color middle, Color low, bool sun) {
    auto& object = engine::SceneObject::Create(name, &folder);
    // The same depth is given here and in the local position below, so the sky starts out where
    // the component is told to keep it.
    object.Attach<BackgroundSky>().zValue = 100;
    object.GetTransform().SetLocalPosition({0, 0, 100});
    story::Sky(object.GetTransform(), material, 0, top, middle, low, -10);
    if (sun) {
        // Two glows at the same spot make the sun: a wide, half-transparent halo, and a small
        // bright core set slightly nearer so that it is drawn in front.
        story::Glow(object.GetTransform(), material, {30, 16, -1}, {1.0f, 0.92f, 0.7f, 0.5f}, 3, 40);
        story::Glow(object.GetTransform(), material, {30, 16, -1.2f}, {1.0f, 0.96f, 0.82f}, 7, 6);
    }
    return object;
}

void Fog(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY, Color tint,
         float alpha) {
    // The height given is where the fog has faded out. The bank is 36 tall and centred 18 below
    // that, so a top of 6 gives a bank from -30 to 6, at full alpha along the bottom and none at
    // the top. Its width is 380 plus 200, which carries it 100 past each end of the range, from
    // -180 to 400.
    Painter p(story::Group(parent, "Fog", {0, 0, z}), material);
    ShapeStyle fog;
    fog.size = {kToX - kFromX + 200, 36};
    fog.bottom = {tint.r, tint.g, tint.b, alpha};
    fog.top = {tint.r, tint.g, tint.b, 0};
    p.Shape("Fog Bank", fog, {(kFromX + kToX) * 0.5f, topY - 18});
}

// Fine rain falling steeply all round the view, carried with the camera.
void Rain(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Rain", &folder);
    // The emitter is held above the view and 30 units in, and its box is 30 deep, so drops fall at
    // many distances.
    object.Attach<CameraFollowParticle>().offset = {0, 14, 30};
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 2;
    system.main.looping = true;
    // Starts as if it had already been running, so the rain does not begin with an empty sky.
    system.main.prewarm = true;
    system.main.lifetime = {1.4f, 1.8f};
    system.main.speed = {24, 30};
    system.main.startSize = {0.12f, 0.2f};
    system.main.startColor = {{0.78f, 0.84f, 0.88f, 0.55f}, {0.9f, 0.94f, 0.98f, 0.75f}};
    // Goes with the rate and lifetime: 420 drops a second living about 1.6 seconds on average make
    // some 672 alive at once, just under this limit. Raising either one without the limit would
    // thin the rain out.
    system.main.maxParticles = 700;
    system.emission.rateOverTime = 420;
    system.shape.type = engine::EmitterShape::Box;
    system.shape.boxSize = {70, 1, 30};
    system.shape.rotation = {0, 0, 172};  // falling, slanted a little by the wind
    auto& renderer = object.Attach<engine::ParticleRenderer>();
    renderer.SetKind(engine::ShapeKind::Circle);
    renderer.SetGlow(0.1f);
    renderer.SetMaterial(material);
    renderer.SetSortingLayer(backdrop::kSortingLayer);
}

void BuildMainBackground() {
    const auto material = std::make_shared<engine::Material>("Forest Backdrop");
    auto& rootObject = engine::SceneObject::Create(kMainBackgroundScene);
    rootObject.Deactivate();  // the root, the skies and the rain read their settings as they wake
    auto& folder = engine::SceneObject::Create("Backdrop", &rootObject.GetTransform());
    Transform& f = folder.GetTransform();
    SkyObject(f, material, "Rain Sky", {0.28f, 0.31f, 0.33f}, {0.46f, 0.50f, 0.50f}, {0.58f, 0.62f, 0.60f}, false);
    auto& clear = SkyObject(f, material, "Clear Sky", {0.40f, 0.58f, 0.80f}, {0.78f, 0.82f, 0.80f},
                            {1.0f, 0.90f, 0.70f}, true);
    // Asleep from the start, so only the rain sky shows; the reference handed to the forest
    // component below is the way to it.
    clear.Deactivate();
    // The farther a row stands, the wider the stretch it covers, because more of it is in view:
    // -160 to 420 at depth 70, -120 to 360 at 34, and -80 to 300 at 10. Each row has its own seed,
    // so the trees do not line up.
    story::Birches(f, material, 70, kFromX * 2, kToX * 1.4f, -8, 0.8f, 0x71u, kRainMist);
    auto& fogs = engine::SceneObject::Create("Background Fogs", &f);
    Fog(fogs.GetTransform(), material, 52, 6, kRainMist, 0.9f);
    story::Birches(f, material, 34, kFromX * 1.5f, kToX * 1.2f, -4, 0.5f, 0x72u, kRainMist);
    Fog(fogs.GetTransform(), material, 24, 2, kRainMist, 0.75f);
    story::Birches(f, material, 10, kFromX, kToX, -2, 0.15f, 0x73u, kRainMist);
    // A pale haze behind everything for the clear morning, shown with the clear sky.
    Fog(clear.GetTransform(), material, -40, 4, kClearMist, 0.6f);
    Rain(f, material);

    // Attached while the root is still asleep, so the clear sky and the folder are in place before
    // either component wakes.
    auto& forest = rootObject.Attach<Outro_Forest>();
    forest.clearSky = clear;
    rootObject.Attach<BackgroundRoot>().folder = folder;
    rootObject.Activate();
}

}  // namespace

void RegisterMainBackgroundScene() {
    // Both registrations must use the same name, since it identifies the scene as a background and
    // also selects its builder.
    stage::BackgroundScenes::Register(kMainBackgroundScene);
    engine::SceneManager::Register(kMainBackgroundScene, [](engine::Scene&) { BuildMainBackground(); });
}

}  // namespace content
