#include "content/scenes/MobileInputUIScene.h"

#include "content/scenes/InterfaceParts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "player/MobileInputUI.h"

namespace content {
namespace {

using namespace uiparts;

// Big enough for a thumb on a phone: about 2 cm at the reference scale on a 6 inch screen.
constexpr engine::Vector2 kButtonSize{210, 210};
constexpr float kEdgeMargin = 48;

struct Control {
    engine::ui::PointerTrigger* trigger;
    engine::ui::Image* highlight;
    engine::ui::Text* description;
};

// A round button in a bottom corner (`corner` 0 left, 1 right), the glow behind it that pulses
// in the tutorial, and the tutorial text above it.
Control BuildControl(engine::SceneObject& root, const std::string& name, float corner, const std::string& description) {
    const float side = corner == 0 ? 1.0f : -1.0f;
    constexpr float kGlow = 26;  // how far the glow reaches past the button
    // Before the button, so it shines through the button's translucent face.
    auto& glow = Element(name + " Highlight", root, {corner, 0}, {corner, 0},
                         {side * (kEdgeMargin - kGlow), kEdgeMargin - kGlow},
                         {kButtonSize.x + 2 * kGlow, kButtonSize.y + 2 * kGlow});
    Backdrop(glow, "Circle", kAmber);

    auto& button = Element(name + " Button", root, {corner, 0}, {corner, 0}, {side * kEdgeMargin, kEdgeMargin},
                           kButtonSize);
    auto& face = button.Attach<engine::ui::Image>();  // the pointer target
    face.SetShape("Circle");
    face.SetTint({1, 1, 1, 0.22f});
    auto& trigger = button.Attach<engine::ui::PointerTrigger>();
    Label(engine::SceneObject::Create(name + " Label", &button.GetTransform()), name, 46, {1, 1, 1, 0.85f});

    // Placed beside or above the button by the controls' layout, for the screen's shape.
    const auto align = corner == 0 ? engine::ui::HorizontalAlign::Left : engine::ui::HorizontalAlign::Right;
    auto& text = Element(name + " Description", root, {corner, 0}, {corner, 0}, {}, {560, 110});
    return {&trigger, glow.Find<engine::ui::Image>(), &Label(text, description, 34, kInk, align)};
}

void BuildMobileInputUI() {
    auto& root = RootCanvas("MobileInputUI", kMobileInputOrder);

    // First, so it lies behind the buttons: taps on them still reach them, and a switched-off
    // button lets them through to it.
    auto& tutorial = engine::SceneObject::Create("Tutorial", &root.GetTransform());
    auto& tutorialCanvas = tutorial.Attach<engine::ui::Canvas>();
    tutorial.Attach<engine::ui::UiRect>().Fill();
    auto& shade = tutorial.Attach<engine::ui::Image>();
    shade.SetTint({0, 0, 0, 0.55f});
    auto& overlay = tutorial.Attach<engine::ui::PointerTrigger>();
    auto& hint =
        Label(Element("Hint", tutorial, {0.5f, 0}, {0.5f, 0}, {}, {520, 60}), "Tap anywhere to go on", 38, kAmber);
    tutorial.Deactivate();

    const Control slow = BuildControl(root, "Slow", 0, "Hold Slow to slow time down.\nLet go to run at full speed.");
    const Control jump = BuildControl(root, "Jump", 1, "Tap Jump to jump.\nTap again in the air to jump twice.");

    auto& ui = root.Attach<MobileInputUI>();
    ui.jumpButton = jump.trigger;
    ui.jumpButtonDescription = jump.description;
    ui.jumpButtonHighlight = jump.highlight;
    ui.slowButton = slow.trigger;
    ui.slowButtonDescription = slow.description;
    ui.slowButtonHighlight = slow.highlight;
    ui.tutorialCanvas = tutorialCanvas;
    ui.tutorialHint = hint;

    engine::Ref<MobileInputUI> ref(ui);
    jump.trigger->Pressed().Add([ref](const engine::ui::PointerEvent&) {
        if (ref) ref->Jump();
    });
    slow.trigger->Pressed().Add([ref](const engine::ui::PointerEvent&) {
        if (ref) ref->StartSlow();
    });
    slow.trigger->Released().Add([ref](const engine::ui::PointerEvent&) {
        if (ref) ref->StopSlow();
    });
    // A tap anywhere turns the page: on the overlay, or on a button in front of it.
    for (engine::ui::PointerTrigger* tap : {&overlay, jump.trigger}) {
        tap->Clicked().Add([ref](const engine::ui::PointerEvent&) {
            if (ref) ref->NextTutorial();
        });
    }
}

}  // namespace

void RegisterMobileInputUIScene() {
    engine::SceneManager::Register("MobileInputUI", [](engine::Scene&) { BuildMobileInputUI(); });
}

}  // namespace content
