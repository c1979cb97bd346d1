/*
 * Builds the stage select panel and, separately, the template for its level buttons.
 * BuildStageSelect lays out the header, one page per chapter, the arrows, the dots, the bottom row
 * and the delete dialog, then connects them through three components: a page folder that holds the
 * pages, a StageSelectUI that gets the texts and the template's name, and a PageTurner that gets
 * the swipe area. Page changes reach the panel through the folder's event, and requests to go back
 * leave through the panel's own event. Level buttons are not created here; the panel knows them by
 * the template name, so the template must be registered before one is made.
 */
#include "content/scenes/StageSelectParts.h"

#include <memory>
#include <string>

#include "content/scenes/InterfaceParts.h"
#include "content/templates/TemplateParts.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/PointerTrigger.h"
#include "title/DeleteSaveDialog.h"
#include "title/LevelGrid.h"
#include "title/PageDots.h"
#include "title/PageTurner.h"
#include "title/StageSelectButton.h"
#include "title/StageSelectUI.h"

namespace content::stageselect {
namespace {

using namespace uiparts;
using engine::SceneObject;
using engine::Vector2;

constexpr int kPageCount = 4;  // one per chapter
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Color kDarkInk{0.12f, 0.08f, 0.04f};
constexpr engine::Color kGold{1.0f, 0.9f, 0.55f};
constexpr engine::Color kLockInk{0.16f, 0.11f, 0.10f, 0.9f};

// Requires a UiRect on the object; the result is used without a test.
engine::ui::UiRect& RectOf(SceneObject& object) { return *object.Find<engine::ui::UiRect>(); }

// A menu button placed by anchor and pivot rather than from the middle.
engine::ui::Button& PlacedButton(const std::string& name, SceneObject& parent, const std::string& label,
                                 Vector2 anchor, Vector2 offset, Vector2 size, float fontSize) {
    // MenuButton places from the middle, so the rectangle is set anew here. Anchor and pivot are
    // the same point, which makes the offset the gap between matching corners: {0, 0} with {32,
    // 28} puts the button's lower left corner 32 right of and 28 above the parent's.
    engine::ui::Button& button = MenuButton(name, parent, label, {0, 0});
    auto& rect = RectOf(button.Object());
    rect.SetAnchors(anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSize(size);
    if (auto* caption = button.Object().FindInChildren<engine::ui::Text>()) caption->SetFontSize(fontSize);
    return button;
}

// The level's start sound, read once while any button holds it.
std::shared_ptr<engine::AudioClip> EnterStageClip() {
    // Being weak, this does not keep the clip alive. The first button reads it and later ones
    // share it; once the last holder lets go, the next call reads it again.
    static std::weak_ptr<engine::AudioClip> shared;
    std::shared_ptr<engine::AudioClip> clip = shared.lock();
    if (!clip) {
        clip = parts::Clip("melodyUp", "starting a level");
        shared = clip;
    }
    return clip;
}

// A padlock of shapes: a shackle ring over a rounded body.
SceneObject& BuildLock(SceneObject& button) {
    // In the 70-unit height the body fills 0 to 42 and the shackle 26 to 70. The overlap of 16
    // makes the two shapes read as one lock.
    auto& lock = Element("Lock", button, kCentre, kCentre, {0, -4}, {60, 70});
    Backdrop(Element("Shackle", lock, {0.5f, 1}, {0.5f, 1}, {0, 0}, {38, 44}), "Ring", kLockInk);
    Backdrop(Element("Body", lock, {0.5f, 0}, {0.5f, 0}, {0, 0}, {58, 42}), "RoundedBox", kLockInk);
    Backdrop(Element("Keyhole", lock, {0.5f, 0}, {0.5f, 0}, {0, 14}, {10, 14}), "Circle", {0.55f, 0.42f, 0.25f, 0.9f});
    return lock;
}

// The template's factory. Without a parent it makes an object of its own to hold the button. The
// button is inactive while its StageSelectButton gets its fields, and is returned active with an
// empty label.
SceneObject& BuildButton(engine::Transform* parent) {
    auto& parentObject = parent ? parent->Object() : SceneObject::Create("Stage Select Buttons");
    engine::ui::Button& button = MenuButton("Level Button", parentObject, "", {0, 0});
    SceneObject& object = button.Object();
    object.Deactivate();  // wired before it is created
    RectOf(object).SetSize({132, 132});
    object.Find<engine::ui::Image>()->SetShape("Circle");
    // The button is inactive by now, so the search is told to include inactive objects.
    auto* label = object.FindInChildren<engine::ui::Text>(true);
    label->SetFontSize(56);
    label->SetTint(kDarkInk);

    // A bright ring round a cleared level, like the glow of a lit lantern.
    auto& glow = Element("Glow", object, kCentre, kCentre, {0, 0}, {160, 160});
    // The ring is 160 across on a face of 132, so it stands out by 14 all round.
    Backdrop(glow, "Ring", kGold);
    // An offset of 57 both ways is about 80.6 from the centre, which sets the spark on the ring's
    // outer edge at radius 80.
    Backdrop(Element("Spark", glow, kCentre, kCentre, {57, 57}, {24, 24}), "Circle", kGold);

    // The best time low in the face, under the number.
    auto& best = Label(Element("Best Time", object, kCentre, kCentre, {0, -40}, {110, 28}), "", 22, kDarkInk);

    auto& stageButton = object.Attach<StageSelectButton>();
    stageButton.levelText = *label;
    stageButton.bestText = best;
    stageButton.lockImage = BuildLock(object);
    stageButton.glow = glow;
    stageButton.enterStageClip = EnterStageClip();
    object.Activate();
    return object;
}

// Said on a chapter's page while its levels are not there.
SceneObject& BuildComingSoon(SceneObject& page) {
    auto& note = Element("Coming Soon", page, kCentre, kCentre, {0, 0}, {640, 200});
    Backdrop(note, "RoundedBox", kShade);
    Label(Element("Heading", note, {0.5f, 1}, {0.5f, 1}, {0, -28}, {600, 80}), "Coming soon", 56, kAmber);
    Label(Element("Line", note, {0.5f, 0}, {0.5f, 0}, {0, 30}, {600, 50}), "New levels are on their way", 28);
    // Starts hidden. The panel receives the notes in chapter order and can bring up the one it
    // needs.
    note.Deactivate();
    return note;
}

// Builds the question over the whole panel and gives the DeleteSaveDialog its panel and two
// buttons. Nothing is erased here; the buttons' clicks are left to that component.
DeleteSaveDialog& BuildDialog(SceneObject& root) {
    KivUI::SubCanvas& panel = Panel("Delete Save Dialog", root, true);
    SceneObject& object = panel.Object();
    // Dims and catches everything behind, so the keys and pointers stay in the question.
    auto& dim = SceneObject::Create("Dim", &object.GetTransform());
    dim.Attach<engine::ui::UiRect>().Fill();
    dim.Attach<engine::ui::Image>().SetTint({0, 0, 0, 0.6f});

    auto& box = Element("Box", object, kCentre, kCentre, {0, 0}, {640, 340});
    Backdrop(box, "RoundedBox", {0.08f, 0.07f, 0.10f, 0.96f});
    Label(Element("Question", box, {0.5f, 1}, {0.5f, 1}, {0, -34}, {600, 70}), "Delete your progress?", 44, kAmber);
    Label(Element("Warning", box, {0.5f, 1}, {0.5f, 1}, {0, -104}, {600, 60}),
          "Every cleared level and seen story\nis forgotten. This cannot be undone.", 24);
    engine::ui::Button& keep = PlacedButton("Keep Button", box, "Keep", {0.5f, 0}, {-140, 36}, {240, 84}, 38);
    engine::ui::Button& erase = PlacedButton("Delete Button", box, "Delete", {0.5f, 0}, {140, 36}, {240, 84}, 38);
    // Centred pivots on one row; the anchor above only placed them.
    RectOf(keep.Object()).SetPivot(kCentre);
    // With the pivot in the middle, the height has to be the button's centre: 36 + 84 / 2 = 78, so
    // the buttons stay where they were.
    RectOf(erase.Object()).SetPivot(kCentre);
    RectOf(keep.Object()).SetAnchoredPosition({-140, 78});
    RectOf(erase.Object()).SetAnchoredPosition({140, 78});
    erase.Object().Find<engine::ui::Image>()->SetTint({0.95f, 0.42f, 0.36f});
    // Left and right are linked by hand between the two answers, so these moves stay inside the
    // question.
    keep.SetNeighbour(engine::ui::NavDirection::Right, &erase);
    erase.SetNeighbour(engine::ui::NavDirection::Left, &keep);
    // Keep is selected first, so confirming straight away does not delete the save.
    object.Attach<engine::ui::PanelFocus>().SetFirst(&keep);

    auto& dialog = object.Attach<DeleteSaveDialog>();
    dialog.panel = panel;
    dialog.keepButton = keep;
    dialog.deleteButton = erase;
    return dialog;
}

}  // namespace

// The same name goes into the panel's buttonTemplate below; the two must match for the button to
// be found.
void RegisterButtonTemplate() { engine::Assets::RegisterTemplate(kButtonTemplate, kButtonTemplate, BuildButton); }

// The steps depend on each other: pages come before the arrows that their grids point to, the
// folder before the dots that follow it, and the dialog and focus before the PageTurner that holds
// both.
Built BuildStageSelect(SceneObject& root) {
    auto& object = SceneObject::Create("Stage Select", &root.GetTransform());
    object.Attach<engine::ui::Canvas>();
    object.Attach<engine::ui::CanvasGroup>();
    object.Attach<engine::ui::UiRect>().Fill();
    auto& shade = SceneObject::Create("Shade", &object.GetTransform());
    shade.Attach<engine::ui::UiRect>().Fill();
    Backdrop(shade, "Box", {0.03f, 0.02f, 0.06f, 0.5f});

    auto& header = Element("Header", object, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1000, 150});
    auto& headerGroup = header.Attach<engine::ui::CanvasGroup>();
    auto& chapter = Label(Element("Chapter", header, {0.5f, 1}, {0.5f, 1}, {0, -6}, {1000, 50}), "", 32);
    auto& chapterName =
        Label(Element("Chapter Name", header, {0.5f, 0}, {0.5f, 0}, {0, 8}, {1000, 86}), "", 66, kAmber);

    // The pages fill what the header and the bottom row leave; a drag across them turns a page.
    auto& area = Element("Pages", object, kCentre, kCentre, {0, -6}, {-250, -330});
    // With the anchors stretched to the parent's corners, the negative size is a margin: a parent
    // of 1920 by 1080 leaves pages of 1670 by 750.
    RectOf(area).SetAnchors({0, 0}, {1, 1});
    auto& swipe = area.Attach<engine::ui::Image>();
    // Invisible, but still there for the pointer to hit, which the trigger on the same object
    // needs for drags.
    swipe.SetTint({0, 0, 0, 0});
    auto& swipeArea = area.Attach<engine::ui::PointerTrigger>();

    auto& folder = area.Attach<KivUI::UIPageFolder>();
    std::vector<engine::Ref<SceneObject>> comingSoon;
    std::vector<LevelGrid*> grids;
    // Grid, note and page are added together, so index k means the same chapter in all three
    // lists.
    for (int k = 0; k < kPageCount; ++k) {
        KivUI::SubCanvas& page = Panel("Chapter " + std::to_string(k + 1), area, true);
        grids.push_back(&page.Object().Attach<LevelGrid>());
        comingSoon.emplace_back(BuildComingSoon(page.Object()));
        folder.pages.emplace_back(page);
    }
    engine::ui::Button& previous = PlacedButton("Previous Page", object, "<", {0, 0.5f}, {28, -6}, {96, 96}, 54);
    engine::ui::Button& next = PlacedButton("Next Page", object, ">", {1, 0.5f}, {-28, -6}, {96, 96}, 54);
    // A second pass, because the arrows did not exist when the grids were made.
    for (LevelGrid* grid : grids) {
        grid->previousArrow = previous;
        grid->nextArrow = next;
    }
    previous.Object().Find<engine::ui::Image>()->SetShape("Circle");
    next.Object().Find<engine::ui::Image>()->SetShape("Circle");
    folder.previousButton = previous;
    folder.nextButton = next;

    // Over the bottom row of buttons (which a phone held upright fills), under the grid.
    auto& total = Label(Element("Chapter Total", object, {0.5f, 0}, {0.5f, 0}, {0, 124}, {560, 40}), "", 28, kInk);

    // Where this page is among the chapters.
    auto& dotRow = Element("Page Dots", object, {0.5f, 0}, {0.5f, 0}, {0, 52}, {kPageCount * 36.0f, 24});
    auto& dots = dotRow.Attach<PageDots>();
    dots.pageFolder = folder;
    dots.lit = kAmber;
    dots.unlit = {kInk.r, kInk.g, kInk.b, 0.3f};
    for (int k = 0; k < kPageCount; ++k) {
        // The left edges come out at 6, 42, 78 and 114 in a row 144 wide. Dots are added in page
        // order, so dot k stands for page k.
        auto& dot = Element("Dot", dotRow, {0, 0.5f}, {0, 0.5f}, {k * 36.0f + 6, 0}, {20, 20});
        Backdrop(dot, "Circle", dots.unlit);
        dots.dots.emplace_back(*dot.Find<engine::ui::Image>());
    }

    engine::ui::Button& back = PlacedButton("Back Button", object, "Back", {0, 0}, {32, 28}, {230, 80}, 38);
    engine::ui::Button& erase =
        PlacedButton("Delete Save Button", object, "Delete save", {1, 0}, {-32, 28}, {270, 80}, 32);
    erase.Object().Find<engine::ui::Image>()->SetTint({0.78f, 0.62f, 0.52f});
    DeleteSaveDialog& dialog = BuildDialog(object);
    // The button passes itself as the opener, so the dialog knows where it was called from. Both
    // are held as Refs, and the dialog is tested first in case it is gone.
    erase.Clicked().Add([ref = engine::Ref<DeleteSaveDialog>(dialog), opener = engine::Ref<engine::ui::Button>(erase)] {
        if (ref) ref->Open(opener.Get());
    });
    object.Attach<engine::ui::PanelFocus>().SetFirst(&back);

    auto& panel = object.Attach<StageSelectUI>();
    panel.buttonTemplate = kButtonTemplate;
    panel.pageFolder = folder;
    panel.headerCanvasGroup = headerGroup;
    panel.chapterText = chapter;
    panel.chapterNameText = chapterName;
    panel.chapterTotalText = total;
    panel.comingSoon = std::move(comingSoon);
    // Connected after the panel has its texts, so a page change finds them in place.
    folder.onPageChanged.Add(&panel, &StageSelectUI::ChangeChapterName);
    // Cancel on one of these four raises the same request as a click on Back. A button added to
    // this screen needs the same hookup to answer cancel.
    for (engine::ui::Button* button : {&previous, &next, &back, &erase}) {
        button->Cancelled().Add([ref = engine::Ref<StageSelectUI>(panel)] {
            if (ref) ref->onBackRequested.Raise();
        });
    }
    back.Clicked().Add([ref = engine::Ref<StageSelectUI>(panel)] {
        if (ref) ref->onBackRequested.Raise();
    });

    // Goes last since it refers to the folder, panel, dialog and Back button made above. The
    // PanelFocus must already be on the object too, as the search for it below is dereferenced
    // untested.
    auto& turner = object.Attach<PageTurner>();
    turner.pageFolder = folder;
    turner.panel = panel;
    turner.dialog = dialog;
    turner.swipeArea = swipeArea;
    turner.fallback = back;
    turner.focus = *object.Find<engine::ui::PanelFocus>();
    return {panel, back, dialog};
}

}  // namespace content::stageselect
