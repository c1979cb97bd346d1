#include "content/scenes/InGameUIScene.h"

#include "widgets/SubCanvas.h"
#include "screens/InGameUI.h"
#include "screens/KeySeekerUI.h"
#include "widgets/TurnFollower.h"
#include "content/scenes/InterfaceParts.h"
#include "content/scenes/RunDisplayParts.h"
#include "content/scenes/SettingsAssistMark.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"

namespace content {
namespace {

using namespace uiparts;

constexpr engine::Vector2 kTopLeft{0, 1};
constexpr engine::Vector2 kTopRight{1, 1};
constexpr engine::Vector2 kTopCentre{0.5f, 1};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Vector2 kLeftMiddle{0, 0.5f};

// A key drawn from shapes: the bow, the shaft and two teeth.
void BuildKeyIcon(engine::SceneObject& box) {
    auto& icon = Element("Key Icon", box, kLeftMiddle, kLeftMiddle, {16, 0}, {64, 40});
    Backdrop(Element("Bow", icon, kLeftMiddle, kLeftMiddle, {0, 0}, {30, 30}), "Circle", kAmber);
    Backdrop(Element("Shaft", icon, kLeftMiddle, kLeftMiddle, {27, 0}, {36, 8}), "Box", kAmber);
    Backdrop(Element("Tooth", icon, kLeftMiddle, {0, 1}, {50, -2}, {6, 12}), "Box", kAmber);
    Backdrop(Element("Tooth Tip", icon, kLeftMiddle, {0, 1}, {58, -2}, {5, 9}), "Box", kAmber);
}

// The key seeker's mark: a dark disc ringed in amber with a key inside, upright, and a pointer of
// three amber dots, largest at the rim, that the mark's turn carries round toward the key. The
// display pins the mark's middle where the key is on screen.
engine::ui::CanvasGroup& BuildKeySeekerMark(engine::SceneObject& root) {
    auto& mark = Element("Key Seeker", root, {0, 0}, kCentre, {0, 0}, {148, 148});
    auto& group = mark.Attach<engine::ui::CanvasGroup>();
    Backdrop(Element("Seeker Halo", mark, kCentre, kCentre, {0, 0}, {108, 108}), "Circle", {1, 0.78f, 0.34f, 0.16f});
    Backdrop(Element("Seeker Disc", mark, kCentre, kCentre, {0, 0}, {78, 78}), "Circle", {0.03f, 0.03f, 0.05f, 0.78f});
    Backdrop(Element("Seeker Ring", mark, kCentre, kCentre, {0, 0}, {78, 78}), "Ring", kAmber);
    Backdrop(Element("Seeker Bow", mark, kCentre, kCentre, {-11, 0}, {22, 22}), "Circle", kAmber);
    Backdrop(Element("Seeker Shaft", mark, kCentre, kCentre, {10, 0}, {26, 6}), "Box", kAmber);
    Backdrop(Element("Seeker Tooth", mark, kCentre, kCentre, {15, -5}, {5, 9}), "Box", kAmber);
    Backdrop(Element("Seeker Tooth Tip", mark, kCentre, kCentre, {21, -4}, {4, 7}), "Box", kAmber);
    struct Dot {
        const char* name;
        float radius;
        float size;
    };
    for (const Dot& dot : {Dot{"Seeker Pointer", 50, 20}, Dot{"Seeker Pointer Mid", 62, 12}, Dot{"Seeker Pointer Tip", 71, 7}}) {
        auto& piece = Element(dot.name, mark, kCentre, kCentre, {0, dot.radius}, {dot.size, dot.size});
        Backdrop(piece, "Circle", kAmber);
        piece.Attach<KivUI::TurnFollower>().radius = dot.radius;
    }
    return group;
}

// A line of the title, as wide as the band less a margin, `offset` above its middle.
engine::SceneObject& AcrossBand(const std::string& name, engine::SceneObject& band, float offset, float height) {
    auto& line = Element(name, band, kCentre, kCentre, {0, offset}, {-48, height});
    line.Find<engine::ui::UiRect>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    return line;
}

void BuildInGameUI() {
    auto& root = RootCanvas("InGameUI", kInGameOrder);
    // First, so the display's panels are drawn over it.
    engine::ui::CanvasGroup& seekerMark = BuildKeySeekerMark(root);
    BuildAssistMark(root);
    BuildRunDisplay(root);

    KivUI::SubCanvas& title = Panel("Title Popup", root, true);
    // Across the screen, at the height the display's layout finds clear of the controls.
    auto& band = Element("Title Band", title.Object(), kCentre, kCentre, {0, 20}, {1280, 260});
    Backdrop(band, "Box", kShade);
    auto& chapterNumber = Label(AcrossBand("Chapter Number", band, 45, 110), "", 84);
    auto& chapterTitle = Label(AcrossBand("Chapter Title", band, -55, 70), "", 48, kAmber);

    KivUI::SubCanvas& keys = Panel("Key Counter", root, true);
    // The top row's pieces are set level with each other by the display's layout.
    auto& keyBox = Element("Key Box", keys.Object(), kTopLeft, kTopLeft, {28, -24}, {230, 76});
    Backdrop(keyBox, "RoundedBox", kShade);
    BuildKeyIcon(keyBox);
    auto& keyCount = Label(Element("Key Count", keyBox, kLeftMiddle, kLeftMiddle, {92, 0}, {130, 64}), "", 40, kInk,
                           engine::ui::HorizontalAlign::Left);

    KivUI::SubCanvas& level = Panel("Level Line", root, true);
    auto& levelLine = Label(Element("Level", level.Object(), kTopCentre, kTopCentre, {0, -30}, {340, 60}), "", 36);

    // Pinned over the exit by the display while the clear beat lasts; centred until then.
    KivUI::SubCanvas& clear = Panel("Level Clear", root, true);
    auto& clearBanner = Element("Clear Banner", clear.Object(), kCentre, kCentre, {0, 0}, {420, 96});
    Backdrop(clearBanner, "RoundedBox", kShade);
    auto& clearLabel = Label(Element("Clear Text", clearBanner, kCentre, kCentre, {0, 0}, {400, 80}), "", 56, kAmber);

    // A pointer control only: as a selectable button it would take the Submit of a gamepad's
    // jump button. Keys reach the pause through the back key.
    KivUI::SubCanvas& pause = Panel("Pause Button", root, false);
    auto& pauseButton = Element("Pause", pause.Object(), kTopRight, kTopRight, {-28, -22}, {92, 92});
    auto& face = pauseButton.Attach<engine::ui::Image>();
    face.SetShape("Circle");
    face.SetTint(kShade);
    auto& press = pauseButton.Attach<engine::ui::PointerTrigger>();
    Backdrop(Element("Left Bar", pauseButton, kCentre, kCentre, {-11, 0}, {12, 38}), "RoundedBox", kInk);
    Backdrop(Element("Right Bar", pauseButton, kCentre, kCentre, {11, 0}, {12, 38}), "RoundedBox", kInk);

    // Last, so the panels are made (and asleep) before it sets them.
    auto& ui = root.Attach<UI::InGameUI>();
    ui.titlePopupCanvas = title;
    ui.chapterNumberText = chapterNumber;
    ui.chapterTitleText = chapterTitle;
    ui.keyCanvas = keys;
    ui.keyCountText = keyCount;
    ui.pauseButtonCanvas = pause;
    ui.levelCanvas = level;
    ui.levelText = levelLine;
    ui.clearCanvas = clear;
    ui.clearBanner = engine::Ref<engine::ui::UiRect>(clearBanner.Find<engine::ui::UiRect>());
    ui.clearText = clearLabel;
    ui.titleBand = engine::Ref<engine::ui::UiRect>(band.Find<engine::ui::UiRect>());
    ui.keyBox = engine::Ref<engine::ui::UiRect>(keyBox.Find<engine::ui::UiRect>());
    ui.pauseButton = engine::Ref<engine::ui::UiRect>(pauseButton.Find<engine::ui::UiRect>());
    ui.levelLine = engine::Ref<engine::ui::UiRect>(levelLine.Object().Find<engine::ui::UiRect>());
    root.Attach<UI::KeySeekerUI>().keySeekerMark = seekerMark;
    press.Clicked().Add([ref = engine::Ref<UI::InGameUI>(ui)](const engine::ui::PointerEvent&) {
        if (ref) ref->Pause();
    });
}

}  // namespace

void RegisterInGameUIScene() {
    engine::SceneManager::Register("InGameUI", [](engine::Scene&) { BuildInGameUI(); });
}

}  // namespace content
