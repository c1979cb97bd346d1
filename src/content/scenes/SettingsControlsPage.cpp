/*
 * Lays out the page for rebinding actions by walking the table of bindable actions once, adding a
 * tinted row with a name and a set of slot buttons per action. The slot buttons are gathered in a
 * list together with the action, column and slot they stand for. That list, the reset button and
 * the message line go to a ControlsPage attached to the page at the end. The row counter outlives
 * the loop, so the reset line and the message follow the last action however many there are.
 */
#include "content/scenes/SettingsControlsPage.h"

#include <string>

#include "content/scenes/InterfaceParts.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

using namespace uiparts;
using engine::ActionBindings;
using engine::SceneObject;

// Nine rows and the reset line fit between the tabs and the Back button.
constexpr float kFirstRowY = -204;
constexpr float kRowStep = 36;
constexpr engine::Vector2 kRowSize{580, 32};
constexpr engine::Vector2 kSlotSize{96, 28};
// Slot centres from the middle of a row: two keys, a gap, two buttons.
constexpr float kSlotX[] = {-86, 14, 122, 222};
constexpr engine::Color kRowTint{0.16f, 0.14f, 0.18f, 0.95f};
constexpr engine::Color kSlotTint{0.07f, 0.06f, 0.09f, 1};
constexpr engine::Color kDim{1.0f, 0.95f, 0.86f, 0.6f};

// The centre of a row, measured down from the page's top edge: row 0 is at -204, row 1 at -240,
// row 8 at -492.
float RowY(int index) { return kFirstRowY - kRowStep * float(index); }

// The slot is a child of the page, not of its row. Both are anchored to the page's top centre, so
// x still counts from the row's middle. The label starts empty.
settings::ControlsPage::Slot MakeSlot(SceneObject& page, const std::string& name, engine::BindableAction action,
                                      ActionBindings::Column column, int slot, int row, float x) {
    auto& object = Element(name, page, {0.5f, 1}, {0.5f, 0.5f}, {x, RowY(row)}, kSlotSize);
    auto& image = object.Attach<engine::ui::Image>();
    image.SetShape("RoundedBox");
    image.SetTint(kSlotTint);
    auto& button = object.Attach<engine::ui::Button>();
    ClickSound(button, UISoundType::click);
    auto& text = Label(SceneObject::Create(name + " Label", &object.GetTransform()), "", 18, kInk);
    return {engine::Ref<engine::ui::Button>(button), engine::Ref<engine::ui::Text>(text), action, column, slot};
}

}  // namespace

settings::ControlsPage& BuildControlsPage(SceneObject& page) {
    Label(Element("Keys Heading", page, {0.5f, 1}, {0.5f, 0.5f}, {(kSlotX[0] + kSlotX[1]) / 2, -174}, {200, 26}),
          "Keys", 20, kDim);
    Label(Element("Gamepad Heading", page, {0.5f, 1}, {0.5f, 0.5f}, {(kSlotX[2] + kSlotX[3]) / 2, -174}, {200, 26}),
          "Gamepad", 20, kDim);

    // Filled row by row, keys before gamepad buttons. With two slots per column the first action
    // owns entries 0 to 3, and the settings scene relies on that order when it links the first row
    // to its tab.
    std::vector<settings::ControlsPage::Slot> slots;
    int row = 0;
    for (const auto& d : ActionBindings::All()) {
        const std::string name(d.label);
        auto& back = Element(name + " Row", page, {0.5f, 1}, {0.5f, 0.5f}, {0, RowY(row)}, kRowSize);
        Backdrop(back, "RoundedBox", kRowTint);
        Label(Element(name + " Name", back, {0, 0.5f}, {0, 0.5f}, {12, 0}, {150, 30}), name, 22, kInk,
              engine::ui::HorizontalAlign::Left);
        // Runs on from keys to buttons while `slot` starts again at 0, so the first gamepad slot
        // is column 2 and named "Slot 3". It indexes the four entries of kSlotX, so kSlots cannot
        // grow past 2 without more positions there.
        int column = 0;
        for (auto kind : {ActionBindings::Column::Key, ActionBindings::Column::Button}) {
            for (int slot = 0; slot < ActionBindings::kSlots; ++slot, ++column) {
                slots.push_back(MakeSlot(page, name + " Slot " + std::to_string(column + 1), d.action, kind, slot, row,
                                         kSlotX[column]));
            }
        }
        ++row;
    }

    // `row` is now the number of actions. With nine, RowY gives -528, which puts the reset line at
    // -534 and the message at -566.
    auto& resetObject = Element("Reset Controls", page, {0.5f, 1}, {0.5f, 0.5f}, {0, RowY(row) - 6}, {260, 32});
    auto& resetImage = resetObject.Attach<engine::ui::Image>();
    resetImage.SetShape("RoundedBox");
    resetImage.SetTint(kRowTint);
    auto& reset = resetObject.Attach<engine::ui::Button>();
    ClickSound(reset, UISoundType::click);
    Label(SceneObject::Create("Reset Controls Label", &resetObject.GetTransform()), "Reset to defaults", 22, kAmber);
    auto& message =
        Label(Element("Controls Message", page, {0.5f, 1}, {0.5f, 0.5f}, {0, RowY(row) - 38}, {580, 24}), "", 20, kInk);

    auto& controls = page.Attach<settings::ControlsPage>();
    controls.slots = std::move(slots);
    controls.reset = engine::Ref<engine::ui::Button>(reset);
    controls.message = engine::Ref<engine::ui::Text>(message);
    return controls;
}

}  // namespace content
