/*
 * Builds the settings screen as one canvas: a dimmed backdrop, a panel with five tabs and their
 * pages, and a view for placing the touch buttons. Small builders make the rows, sliders, choices
 * and tabs, and hand back the component or button that the caller needs. BuildSettings keeps those
 * results, links the menu moves between tabs and first rows, and stores references to them in a
 * SettingsScreen on the root. The root stays inactive through all of this and is activated as the
 * last step. Registration ties the builder to the scene's name, so it runs when that scene is
 * loaded.
 */
#include "content/scenes/SettingsScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/InterfaceParts.h"
#include "content/scenes/SettingsControlsPage.h"
#include "content/scenes/SettingsTouchEdit.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/PointerTrigger.h"
#include "screens/BackKeyListener.h"
#include "settings/SettingChoice.h"
#include "settings/SettingSlider.h"
#include "settings/SettingsScreen.h"
#include "widgets/SubCanvas.h"

namespace content {
namespace {

using namespace uiparts;
using engine::SceneObject;
using settings::SettingsScreen;

// Over the pause screen, under the fader.
constexpr int kSettingsOrder = 200;
// Narrow enough for a phone held upright (about 640 units across there).
constexpr engine::Vector2 kPanelSize{620, 704};
// The centre of a page's first row, measured from the page's top edge; later rows go down from it
// by the step.
constexpr float kFirstRowY = -205;
constexpr float kRowStep = 78;
constexpr float kDisplayRowStep = 66;  // its six rows fit above the Back button
constexpr engine::Vector2 kRowSize{580, 68};
constexpr engine::Color kRowTint{0.16f, 0.14f, 0.18f, 0.95f};
constexpr engine::Color kDark{0.12f, 0.08f, 0.04f};

// A selectable row with its name on the left; the control goes in its right half.
engine::ui::Button& Row(const std::string& name, SceneObject& page, int index, float step = kRowStep) {
    // A page of more rows packs them closer, each a little lower.
    const engine::Vector2 size{kRowSize.x, std::min(kRowSize.y, step - 8)};
    // The height leaves at least 8 units between rows. The usual step of 78 would allow 70, so the
    // row keeps its 68; the display page's step of 66 cuts it to 58.
    auto& row = Element(name, page, {0.5f, 1}, {0.5f, 0.5f}, {0, kFirstRowY - step * float(index)}, size);
    auto& image = row.Attach<engine::ui::Image>();
    image.SetShape("RoundedBox");
    image.SetTint(kRowTint);
    auto& button = row.Attach<engine::ui::Button>();
    ClickSound(button, UISoundType::click);
    Label(Element(name + " Name", row, {0, 0.5f}, {0, 0.5f}, {24, 0}, {260, 60}), name, 32, kInk,
          engine::ui::HorizontalAlign::Left);
    return button;
}

// Adds a track, a fill and a value text to the right half of a Row, then attaches the
// SettingSlider to the row itself. The value text starts empty and the fill's amount is not set
// here.
settings::SettingSlider& Slider(const std::string& name, SceneObject& page, int index) {
    engine::ui::Button& button = Row(name, page, index);
    SceneObject& row = button.Object();
    auto& track = Element(name + " Track", row, {1, 0.5f}, {1, 0.5f}, {-116, 0}, {190, 22});
    auto& groove = track.Attach<engine::ui::Image>();
    groove.SetShape("RoundedBox");
    groove.SetTint({0.05f, 0.04f, 0.06f, 1});
    auto& trigger = track.Attach<engine::ui::PointerTrigger>();
    auto& fillObject = SceneObject::Create(name + " Fill", &track.GetTransform());
    // Inset by 3 units, so the groove shows as a rim round the fill.
    fillObject.Attach<engine::ui::UiRect>().Fill(3);
    auto& fill = fillObject.Attach<engine::ui::Image>();
    fill.SetShape("RoundedBox");
    fill.SetTint(kAmber);
    fill.SetFill(engine::ui::FillMethod::Horizontal);
    // The fill lies over the track, whose trigger takes the pointer. As a target of its own it
    // would catch presses meant for the track.
    fill.SetPointerTarget(false);
    auto& value = Label(Element(name + " Value", row, {1, 0.5f}, {1, 0.5f}, {-18, 0}, {90, 60}), "", 30, kAmber,
                        engine::ui::HorizontalAlign::Right);

    auto& slider = row.Attach<settings::SettingSlider>();
    slider.button = engine::Ref<engine::ui::Button>(button);
    slider.track = engine::Ref<engine::ui::PointerTrigger>(trigger);
    slider.fill = engine::Ref<engine::ui::Image>(fill);
    slider.valueText = engine::Ref<engine::ui::Text>(value);
    return slider;
}

// Adds a value text to a Row and a SettingChoice that holds the possible texts. `choices` is taken
// by value because the texts are changed here and then moved into the component.
settings::SettingChoice& Choice(const std::string& name, SceneObject& page, int index,
                                std::vector<std::string> choices, float step = kRowStep) {
    engine::ui::Button& button = Row(name, page, index, step);
    SceneObject& row = button.Object();
    auto& value = Label(Element(name + " Value", row, {1, 0.5f}, {1, 0.5f}, {-18, 0}, {280, 60}), "", 30, kAmber,
                        engine::ui::HorizontalAlign::Right);
    auto& choice = row.Attach<settings::SettingChoice>();
    choice.button = engine::Ref<engine::ui::Button>(button);
    choice.valueText = engine::Ref<engine::ui::Text>(value);
    // "Off" becomes "< Off >". The order is kept, so an index into the list passed in still fits
    // the finished one.
    for (std::string& c : choices) c = "< " + c + " >";
    choice.choices = std::move(choices);
    return choice;
}

// `afterRow` is the index the next row would have, and the text sits 20 units above that row's
// centre: after two rows, -205 - 156 + 20 = -341. It counts in kRowStep, so it does not suit a
// page with another step, such as the display page.
void Hint(SceneObject& page, int afterRow, const std::string& text) {
    Label(Element("Hint", page, {0.5f, 1}, {0.5f, 0.5f}, {0, kFirstRowY - kRowStep * float(afterRow) + 20},
                  {560, 40}),
          text, 24, {kInk.r, kInk.g, kInk.b, 0.7f});
}

// Makes a tab's button on the panel and the page that belongs to it, and returns the two as a
// pair. The tab's image gets a shape but no tint here.
SettingsScreen::Tab BuildTab(SceneObject& panel, const std::string& name, int index, int count) {
    // Five tabs share the panel's width.
    const float step = std::min(148.0f, 590.0f / float(count));
    // Centres the group on the panel. Five tabs give a step of min(148, 118) = 118, so the centres
    // are at -236, -118, 0, 118 and 236, and a width of 110 leaves gaps of 8.
    const float x = (float(index) - float(count - 1) / 2) * step;
    auto& tab = Element(name + " Tab", panel, {0.5f, 1}, {0.5f, 0.5f}, {x, -125}, {step - 8, 60});
    auto& image = tab.Attach<engine::ui::Image>();
    image.SetShape("RoundedBox");
    auto& button = tab.Attach<engine::ui::Button>();
    ClickSound(button, UISoundType::click1);
    Label(SceneObject::Create(name + " Tab Label", &tab.GetTransform()), name, count > 4 ? 24 : 28, kDark);
    KivUI::SubCanvas& page = Panel(name + " Page", panel, index != 0);
    return {engine::Ref<engine::ui::Button>(button), engine::Ref<KivUI::SubCanvas>(page)};
}

// The names follow the order of kWindowSizes, so a choice's index is also the index of its size in
// that table. Reordering one without the other would label sizes wrongly.
std::vector<std::string> WindowSizeNames() {
    std::vector<std::string> names;
    for (const auto& size : SettingsScreen::kWindowSizes) {
        names.push_back(std::to_string(size.width) + " x " + std::to_string(size.height));
    }
    return names;
}

// Counts from the smallest size up, so index i stands for kMinSize + i * kSizeStep. The largest
// size is listed only if it lies a whole number of steps above the smallest.
std::vector<std::string> TouchSizeNames() {
    std::vector<std::string> names;
    for (int size = settings::TouchLayout::kMinSize; size <= settings::TouchLayout::kMaxSize;
         size += settings::TouchLayout::kSizeStep) {
        names.push_back(std::to_string(size) + " %");
    }
    return names;
}

// In the order of kGameSpeeds, so a choice's index is the index of its speed there.
std::vector<std::string> GameSpeedNames() {
    std::vector<std::string> names;
    for (int speed : settings::PlayerSettings::kGameSpeeds) names.push_back(std::to_string(speed) + " %");
    return names;
}

// Runs in a fixed order: remember the selected button, build the inactive canvas, fill the pages,
// link the menu moves, wire the SettingsScreen, activate.
void BuildSettings() {
    // Before anything here covers it and the selection falls elsewhere.
    const engine::Ref<engine::ui::Button> opener(engine::ui::EventSystem::Selected());
    auto& root = RootCanvas(SettingsScreen::kSceneName, kSettingsOrder);
    root.Deactivate();  // every piece is wired before it is created

    // Dims what is behind and keeps pointers and menu moves from reaching it.
    auto& dim = SceneObject::Create("Dim", &root.GetTransform());
    dim.Attach<engine::ui::UiRect>().Fill();
    dim.Attach<engine::ui::Image>().SetTint({0, 0, 0, 0.6f});

    auto& panel = Element("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    Backdrop(panel, "RoundedBox", {0.08f, 0.07f, 0.10f, 1});
    Label(Element("Heading", panel, {0.5f, 1}, {0.5f, 1}, {0, -16}, {560, 70}), "Settings", 52, kAmber);

    // The order matters beyond the look: the pages are picked out of `tabs` by number below, and
    // `firstRows` pairs with the tabs by position. A tab put in the middle shifts every number
    // after it.
    const char* names[] = {"Sound", "Display", "Assist", "Controls", "Touch"};
    std::vector<SettingsScreen::Tab> tabs;
    for (int i = 0; i < 5; ++i) tabs.push_back(BuildTab(panel, names[i], i, 5));
    SceneObject& sound = tabs[0].page->Object();
    SceneObject& display = tabs[1].page->Object();
    SceneObject& assist = tabs[2].page->Object();
    settings::ControlsPage& controls = BuildControlsPage(tabs[3].page->Object());

    auto& music = Slider("Music", sound, 0);
    auto& effects = Slider("Effects", sound, 1);
    Hint(sound, 2, "Heard at once as it moves");

    // Six rows, so each one passes the tighter step; a row left at the default would land out of
    // line with the others.
    auto& fullscreen = Choice("Fullscreen", display, 0, {"Off", "On"}, kDisplayRowStep);
    auto& windowSize = Choice("Window size", display, 1, WindowSizeNames(), kDisplayRowStep);
    auto& flashing = Choice("Reduce flashing", display, 2, {"Off", "On"}, kDisplayRowStep);
    auto& motion = Choice("Reduce motion", display, 3, {"Off", "On"}, kDisplayRowStep);
    auto& frameTime = Choice("Show frame time", display, 4, {"Off", "On"}, kDisplayRowStep);
    auto& timer = Choice("Show timer", display, 5, {"Off", "On"}, kDisplayRowStep);

    auto& speed = Choice("Game speed", assist, 0, GameSpeedNames());
    auto& airJump = Choice("Extra air jump", assist, 1, {"Off", "On"});
    auto& safeGround = Choice("No restart on death zones", assist, 2, {"Off", "On"});
    auto& ghost = Choice("Ghost", assist, 3, {"Off", "On"});
    Hint(assist, 4, "Slow motion slows a slower game further");

    SceneObject& touch = tabs[4].page->Object();
    auto& touchSize = Choice("Button size", touch, 0, TouchSizeNames());
    // Plain rows without a value: the button itself is the control, and SettingsScreen receives it
    // directly.
    engine::ui::Button& editPlaces = Row("Edit button places", touch, 1);
    engine::ui::Button& resetTouch = Row("Reset to defaults", touch, 2);
    Hint(touch, 3, "The Jump and Slow buttons of a touch screen");
    // Placed on the root beside the panel, not inside it, so the view can fill the whole canvas
    // and does not depend on the panel being shown.
    const TouchEditParts touchEdit = BuildTouchEditView(root);

    // Up from a page's first row goes back to its own tab, not to the nearest one (which would
    // turn the page), and down from a tab to its page's first row.
    engine::ui::Button* firstRows[] = {music.button.Get(), fullscreen.button.Get(), speed.button.Get(),
                                       controls.slots.front().button.Get(), touchSize.button.Get()};
    // Needs one entry in `firstRows` per tab, since the loop counts tabs. The controls page's
    // entry is its first slot, so there must be at least one bindable action.
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        engine::ui::Button* row = firstRows[i];
        row->SetNeighbour(engine::ui::NavDirection::Up, tabs[i].button.Get());
        tabs[i].button->SetNeighbour(engine::ui::NavDirection::Down, row);
    }
    // The first row of the controls page has several buttons side by side. The loop above linked
    // slot 0, and this one links slots 1 to 3 to the same tab; without it, Up from them could land
    // on a nearer tab.
    for (std::size_t i = 1; i < engine::ActionBindings::kSlots * 2; ++i) {
        controls.slots[i].button->SetNeighbour(engine::ui::NavDirection::Up, tabs[3].button.Get());
    }

    // Placed from the panel's middle: -704 / 2 + 76 = -276, which is 76 units above the lower
    // edge.
    engine::ui::Button& back = MenuButton("Back Button", panel, "Back", {0, -kPanelSize.y / 2 + 76});
    back.Object().Attach<BackKeyListener>();
    // The Sound tab is the first to be selected when the screen opens.
    root.Attach<engine::ui::PanelFocus>().SetFirst(tabs[0].button.Get());

    // Attached once the parts exist, because it holds references to nearly all of them. A new
    // setting needs its control built above and its reference stored here before the root is
    // activated.
    auto& screen = root.Attach<SettingsScreen>();
    screen.opener = opener;
    screen.tabs = tabs;
    screen.music = engine::Ref<settings::SettingSlider>(music);
    screen.effects = engine::Ref<settings::SettingSlider>(effects);
    screen.fullscreen = engine::Ref<settings::SettingChoice>(fullscreen);
    screen.windowSize = engine::Ref<settings::SettingChoice>(windowSize);
    screen.reduceFlashing = engine::Ref<settings::SettingChoice>(flashing);
    screen.reduceMotion = engine::Ref<settings::SettingChoice>(motion);
    screen.gameSpeed = engine::Ref<settings::SettingChoice>(speed);
    screen.frameTime = engine::Ref<settings::SettingChoice>(frameTime);
    screen.extraAirJump = engine::Ref<settings::SettingChoice>(airJump);
    screen.showTimer = engine::Ref<settings::SettingChoice>(timer);
    screen.ghost = engine::Ref<settings::SettingChoice>(ghost);
    screen.controls = engine::Ref<settings::ControlsPage>(controls);
    screen.safeGround = engine::Ref<settings::SettingChoice>(safeGround);
    screen.touchSize = engine::Ref<settings::SettingChoice>(touchSize);
    screen.editPlaces = engine::Ref<engine::ui::Button>(editPlaces);
    screen.resetTouch = engine::Ref<engine::ui::Button>(resetTouch);
    screen.touchEdit = engine::Ref<settings::TouchEditView>(*touchEdit.view);
    screen.touchEditDone = engine::Ref<engine::ui::Button>(*touchEdit.done);
    // The two pieces that lie over the scene behind, passed as rectangles. The touch view is a
    // sibling of both and so is not part of either.
    screen.coverings = {engine::Ref<engine::ui::UiRect>(dim.Find<engine::ui::UiRect>()),
                        engine::Ref<engine::ui::UiRect>(panel.Find<engine::ui::UiRect>())};
    // Holds a Ref and tests it before use, so a click that comes after the view is gone does
    // nothing. A plain reference captured here would dangle.
    touchEdit.reset->Clicked().Add([view = engine::Ref<settings::TouchEditView>(*touchEdit.view)] {
        if (view) view->Reset();
    });
    back.Clicked().Add([ref = engine::Ref<SettingsScreen>(screen)] {
        if (ref) ref->Close();
    });
    // Has to stay last: the components start with their references already set. Anything wired
    // below this line would come too late for their start.
    root.Activate();
}

}  // namespace

// The name is the same constant that the root canvas uses. The scene passed in is not needed, and
// each load builds a fresh set of objects.
void RegisterSettingsScene() {
    engine::SceneManager::Register(SettingsScreen::kSceneName, [](engine::Scene&) { BuildSettings(); });
}

}  // namespace content
