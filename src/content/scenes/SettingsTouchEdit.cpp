#include "content/scenes/SettingsTouchEdit.h"

#include <string>

#include "content/scenes/InterfaceParts.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "screens/BackKeyListener.h"
#include "settings/TouchLayout.h"

namespace content {
namespace {

using namespace uiparts;
using engine::SceneObject;

// A stand-in for a touch button: its face lets pointers through to the view's surface, which
// drags whatever button lies under the press.
engine::ui::Button& Stand(SceneObject& view, const std::string& name) {
    // Anchored to the view's lower left corner with its pivot in the middle, so a position given
    // to it is the button's centre counted from that corner. It starts at the corner itself.
    const float side = settings::TouchLayout::kButtonSide;
    auto& object = Element(name + " Place", view, {0, 0}, {0.5f, 0.5f}, {}, {side, side});
    auto& face = object.Attach<engine::ui::Image>();
    face.SetShape("Circle");
    face.SetTint({1, 1, 1, 0.35f});
    face.SetPointerTarget(false);
    auto& button = object.Attach<engine::ui::Button>();
    Label(SceneObject::Create(name + " Place Label", &object.GetTransform()), name, 46, {1, 1, 1, 0.9f});
    return button;
}

}  // namespace

TouchEditParts BuildTouchEditView(SceneObject& root) {
    auto& view = SceneObject::Create("Touch Edit", &root.GetTransform());
    view.Attach<engine::ui::UiRect>().Fill();
    // Light enough that the level shows through where the buttons will be.
    auto& shade = view.Attach<engine::ui::Image>();
    shade.SetTint({0, 0, 0, 0.3f});
    auto& surface = view.Attach<engine::ui::PointerTrigger>();

    // Where the pause button is, which the touch buttons keep clear of.
    const engine::Vector2 reach = settings::TouchLayout::kPauseReach;
    // The reach counts from the top right corner, so taking off the insets of 28 and 22 makes the
    // circle end exactly there. A reach of 120 across would give a circle 92 wide.
    auto& pause = Element("Pause Place", view, {1, 1}, {1, 1}, {-28, -22}, {reach.x - 28, reach.y - 22});
    Backdrop(pause, "Circle", {1, 1, 1, 0.18f});
    // The bars are 12 wide with centres 11 to either side, which leaves a gap of 10 between them.
    Backdrop(Element("Left Bar", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {-11, 0}, {12, 38}), "RoundedBox", kInk);
    Backdrop(Element("Right Bar", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {11, 0}, {12, 38}), "RoundedBox", kInk);

    auto& card = Element("Touch Edit Card", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 340});
    Backdrop(card, "RoundedBox", {0.08f, 0.07f, 0.10f, 0.92f});
    Label(Element("Touch Edit Heading", card, {0.5f, 1}, {0.5f, 1}, {0, -14}, {560, 56}), "Button places", 40, kAmber);
    auto& status = Label(Element("Touch Edit Status", card, {0.5f, 1}, {0.5f, 1}, {0, -74}, {580, 40}),
                         "Drag a button, or choose it and move it with the arrows", 22, kInk);
    engine::ui::Button& reset = MenuButton("Touch Edit Reset", card, "Reset to defaults", {0, -5});
    engine::ui::Button& done = MenuButton("Touch Edit Done", card, "Done", {0, -110});
    done.Object().Attach<BackKeyListener>();

    engine::ui::Button& slow = Stand(view, "Slow");
    engine::ui::Button& jump = Stand(view, "Jump");

    auto& edit = view.Attach<settings::TouchEditView>();
    edit.surface = engine::Ref<engine::ui::PointerTrigger>(surface);
    edit.slowButton = engine::Ref<engine::ui::Button>(slow);
    edit.jumpButton = engine::Ref<engine::ui::Button>(jump);
    edit.status = engine::Ref<engine::ui::Text>(status);
    // The settings scene calls this while its root is inactive, so the view is wired before it
    // starts, and activating the root later does not bring it up.
    view.Deactivate();
    // The pointers own nothing; the objects belong to the scene. A caller that keeps them for
    // later should hold Refs, as the settings scene does.
    return {&edit, &reset, &done};
}

}  // namespace content
