/*
 * Builds the pause screen in one pass each time its scene is loaded: a dimmed canvas, a centred
 * panel and a column of buttons. The layout and the up/down links between buttons depend on
 * whether a settings scene is registered. The buttons are made first and the PauseUI component
 * last, so the Resume and Quit handlers are added at the end, once there is a component to call.
 */
#include "content/scenes/PauseUIScene.h"

#include "screens/BackKeyListener.h"
#include "screens/PauseUI.h"
#include "content/scenes/InterfaceParts.h"
#include "core/GameManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelFocus.h"

namespace content {
namespace {

constexpr const char* kSettingsScene = "Settings";

void BuildPauseUI() {
    using namespace uiparts;
    auto& root = RootCanvas("PauseUI", kPauseOrder);

    // Dims the level and catches every pointer, so nothing under the screen can be pressed.
    auto& dim = engine::SceneObject::Create("Dim", &root.GetTransform());
    dim.Attach<engine::ui::UiRect>().Fill();
    dim.Attach<engine::ui::Image>().SetTint({0, 0, 0, 0.6f});

    // The settings screen opens over this one when it is in the game.
    const bool withSettings = engine::SceneManager::IsRegistered(kSettingsScene);
    // The extra height makes room for a third button and keeps the 120-unit spacing. With settings
    // the panel is 680 high and the buttons sit at 50, -70 and -190; without, it is 440 high with
    // buttons at -10 and -130.
    const float extra = withSettings ? 120.0f : 0.0f;
    auto& panel = Element("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 440 + extra});
    Backdrop(panel, "RoundedBox", {0.08f, 0.07f, 0.10f, 0.94f});
    Label(Element("Heading", panel, {0.5f, 1}, {0.5f, 1}, {0, -30}, {500, 90}), "Paused", 64, kAmber);
    engine::ui::Button& resume = MenuButton("Resume Button", panel, "Resume", {0, -10 + extra / 2});
    engine::ui::Button& quit = MenuButton("Quit Button", panel, "Quit", {0, -130 - extra / 2});
    // The button directly above Quit: Resume, or Settings when present, so the links to and from
    // Quit are written once for both layouts.
    engine::ui::Button* aboveQuit = &resume;
    if (withSettings) {
        engine::ui::Button& settings = MenuButton("Settings Button", panel, "Settings", {0, -70});
        settings.Clicked().Add([] { GameManager::AddScene(kSettingsScene); });
        resume.SetNeighbour(engine::ui::NavDirection::Down, &settings);
        settings.SetNeighbour(engine::ui::NavDirection::Up, &resume);
        aboveQuit = &settings;
    }
    aboveQuit->SetNeighbour(engine::ui::NavDirection::Down, &quit);
    quit.SetNeighbour(engine::ui::NavDirection::Up, aboveQuit);
    resume.Object().Attach<BackKeyListener>();
    root.Attach<engine::ui::PanelFocus>().SetFirst(&resume);

    auto& screen = root.Attach<UI::PauseUI>();
    // The handlers keep a Ref and test it before each call instead of holding a plain reference to
    // the component.
    engine::Ref<UI::PauseUI> ref(screen);
    resume.Clicked().Add([ref] {
        if (ref) ref->Resume();
    });
    quit.Clicked().Add([ref] {
        if (ref) ref->QuitGame();
    });
}

}  // namespace

void RegisterPauseUIScene() {
    engine::SceneManager::Register("PauseUI", [](engine::Scene&) { BuildPauseUI(); });
}

}  // namespace content
