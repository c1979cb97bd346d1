#include "content/scenes/TitleScene.h"

#include <memory>

#include "camera/CameraSet.h"
#include "content/scenes/InterfaceParts.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "content/scenes/SceneMusic.h"
#include "content/scenes/StageSelectParts.h"
#include "core/GameManager.h"
#include "platform/app/RunLoop.h"
#include "platform/audio/SoundListener.h"
#include "platform/camera/Camera.h"
#include "platform/input/TouchDevice.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelFocus.h"
#include "title/DeleteSaveDialog.h"
#include "title/StageSelectUI.h"
#include "title/Title.h"
#include "title/Wander.h"

namespace content {
namespace {

using namespace uiparts;
using engine::SceneObject;
using engine::Vector2;

constexpr int kTitleOrder = 30;
// Where the view looks over the ruins: a stretch of colonnades and arches, with sky above.
constexpr engine::Vector3 kViewAt{34, 4, 0};
constexpr float kViewDistance = 40;  // as in play, so the backdrop's depths read the same
// A settings screen, when one is registered, opens from the main menu.
constexpr const char* kSettingsScene = "Settings";

// The wisp: a small bright light with a soft halo, leaving a trail of sparks as it circles.
void BuildWisp() {
    auto& wisp = SceneObject::Create("Wisp");
    wisp.GetTransform().SetLocalPosition({kViewAt.x + 1, kViewAt.y - 2.5f, 0});

    engine::ShapeStyle light;
    light.kind = engine::ShapeKind::Circle;
    light.size = {0.6f, 0.6f};
    light.bottom = {0.85f, 1.0f, 0.85f};
    light.top = {1, 1, 0.95f};
    light.glow = 3.2f;
    wisp.Attach<engine::SpriteRenderer>().SetStyle(light);
    auto& path = wisp.Attach<Wander>();
    path.reach = {4.5f, 2.4f};
    path.periods = {17, 7.3f};

    auto& trail = SceneObject::Create("Wisp Trail", &wisp.GetTransform());
    auto& system = trail.Attach<engine::ParticleSystem>();
    system.main.looping = true;
    system.main.lifetime = {0.8f, 1.6f};
    system.main.speed = {0.05f, 0.3f};
    system.main.startSize = {0.08f, 0.2f};
    system.main.startColor = {{0.7f, 1.0f, 0.7f, 0.9f}, {1.0f, 0.9f, 0.55f, 0.9f}};
    system.main.maxParticles = 80;
    system.emission.rateOverTime = 4;
    system.emission.rateOverDistance = 6;
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = 0.15f;
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {0.9f, 0.85f, 0.4f, 0};
    system.overLifetime.endSizeFactor = 0.3f;
    auto& renderer = trail.Attach<engine::ParticleRenderer>();
    renderer.SetKind(engine::ShapeKind::Circle);
    renderer.SetGlow(1.2f);
    renderer.SetMaterial(std::make_shared<engine::Material>("Wisp Trail"));
}

// The ruins at dusk behind the menus, the view drifting slowly along them. The backdrop's sky
// follows the rig's main camera; nothing else moves the view here.
void BuildBackdrop() {
    auto& eye = SceneObject::Create("Main Camera");
    eye.GetTransform().SetLocalPosition({kViewAt.x, kViewAt.y, -kViewDistance});
    auto& camera = eye.Attach<engine::Camera>();
    eye.Attach<engine::SoundListener>();
    auto& drift = eye.Attach<Wander>();
    drift.reach = {9, 0.6f};
    drift.periods = {90, 37};
    auto& rigObject = SceneObject::Create("Camera Set");
    rigObject.Deactivate();
    rigObject.Attach<CameraSystem::CameraSet>().mainCam = camera;
    rigObject.Activate();
    BuildWisp();
    GameManager::AddScene(kRuinsBackgroundScene);
}

// The game's name, large, with a soft shadow so it reads over the sky.
void BuildName(SceneObject& menu) {
    auto& shadow = Element("Name Shadow", menu, {0.5f, 1}, {0.5f, 1}, {5, -136}, {1000, 170});
    Label(shadow, "Wisprun", 132, {0.05f, 0.02f, 0.08f, 0.55f});
    Label(Element("Name", menu, {0.5f, 1}, {0.5f, 1}, {0, -130}, {1000, 170}), "Wisprun", 132, kAmber);
    Label(Element("Tagline", menu, {0.5f, 1}, {0.5f, 1}, {0, -290}, {1000, 50}), "Follow the fireflies home", 32,
          {kInk.r, kInk.g, kInk.b, 0.85f});
}

// The version in the corner; pressed eleven times it marks a tester's progress (the debug button).
engine::ui::Button& BuildVersion(SceneObject& menu, engine::ui::Text*& text) {
    auto& corner = Element("Version", menu, {1, 0}, {1, 0}, {-20, 14}, {220, 44});
    auto& image = corner.Attach<engine::ui::Image>();
    image.SetTint({1, 1, 1, 0});
    auto& button = corner.Attach<engine::ui::Button>();
    auto& label = SceneObject::Create("Version Label", &corner.GetTransform());
    label.Attach<engine::ui::UiRect>().Fill();
    text = &Label(label, "", 24, {kInk.r, kInk.g, kInk.b, 0.7f}, engine::ui::HorizontalAlign::Right);
    return button;
}

void BuildTitle() {
    SceneMusic("music_title_loop", "ambience_title_loop");
    BuildBackdrop();
    auto& root = RootCanvas("Title", kTitleOrder);
    root.Deactivate();  // every piece is wired before it is created

    KivUI::SubCanvas& menu = Panel("Main Menu", root, false);
    SceneObject& menuObject = menu.Object();
    BuildName(menuObject);
    engine::ui::Button& start = MenuButton("Start Button", menuObject, "Start", {0, -50});
    engine::ui::Button* lowest = &start;
    if (engine::SceneManager::IsRegistered(kSettingsScene)) {
        engine::ui::Button& settings = MenuButton("Settings Button", menuObject, "Settings", {0, -170});
        settings.Clicked().Add([] { GameManager::AddScene(kSettingsScene); });
        settings.SetNeighbour(engine::ui::NavDirection::Up, lowest);
        lowest->SetNeighbour(engine::ui::NavDirection::Down, &settings);
        lowest = &settings;
    }
    // A phone's app is left by the system, not by a button.
    if (!engine::TouchDevice::IsPresent()) {
        const float y = lowest == &start ? -170.0f : -290.0f;
        engine::ui::Button& quit = MenuButton("Quit Button", menuObject, "Quit", {0, y});
        quit.Clicked().Add([] { engine::RunLoop::RequestQuit(); });
        quit.SetNeighbour(engine::ui::NavDirection::Up, lowest);
        lowest->SetNeighbour(engine::ui::NavDirection::Down, &quit);
        lowest = &quit;
    }
    // The column is the whole menu for the keys: the corner's debug button stays a secret.
    for (engine::ui::Button* button = &start;;) {
        button->SetNeighbour(engine::ui::NavDirection::Left, button);
        button->SetNeighbour(engine::ui::NavDirection::Right, button);
        if (button == lowest) break;
        button = button->Neighbour(engine::ui::NavDirection::Down);
    }
    start.SetNeighbour(engine::ui::NavDirection::Up, &start);
    lowest->SetNeighbour(engine::ui::NavDirection::Down, lowest);
    menuObject.Attach<engine::ui::PanelFocus>().SetFirst(&start);
    engine::ui::Text* version = nullptr;
    engine::ui::Button& debug = BuildVersion(menuObject, version);

    const stageselect::Built select = stageselect::BuildStageSelect(root);

    auto& title = root.Attach<Title>();
    title.openStageButton = start;
    title.stageSelectUI = select.panel;
    title.mainMenuUI = menu;
    title.versionText = *version;
    title.debugButton = debug;
    engine::Ref<Title> ref(title);
    debug.Clicked().Add([ref] {
        if (ref) ref->DEBUGCODE();
    });
    select.panel.onBackRequested.Add([ref] {
        if (ref) ref->BackToMainMenu();
    });
    select.dialog.onConfirmed.Add([ref] {
        if (ref) ref->DeleteSave();
    });
    root.Activate();
}

}  // namespace

void RegisterTitleScene() {
    stageselect::RegisterButtonTemplate();
    engine::SceneManager::Register(kTitleScene, [](engine::Scene&) { BuildTitle(); });
}

}  // namespace content
