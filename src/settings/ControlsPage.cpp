/*
 * Keeps a working copy of the bindings and edits it one slot at a time. Choose marks a slot in
 * waiting_ and starts a capture; the captured control arrives in Take, which clears the wait,
 * tries to assign it and raises onChanged unless it was refused. waiting_ holds the slot's index
 * or -1, and ShowSlots redraws the labels from it and the bindings. Show replaces the copy without
 * raising the event, and OnDisable ends a pending wait.
 */
#include "settings/ControlsPage.h"

#include "platform/input/ControlCapture.h"

namespace settings {
namespace {

using engine::ActionBindings;

constexpr engine::Color kBound{1.0f, 0.95f, 0.86f};
constexpr engine::Color kFixed{1.0f, 0.95f, 0.86f, 0.45f};
constexpr engine::Color kWaiting{1.0f, 0.78f, 0.34f};

}  // namespace

void ControlsPage::OnCreate() {
    engine::Component::OnCreate();
    const engine::Ref<ControlsPage> self(this);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The index is captured by value, so each button keeps its own slot number; the handler
        // tests its reference to the page before using it.
        if (auto* b = slots[i].button.Get()) b->Clicked().Add([self, i] {
            if (self) self->Choose(i);
        });
    }
    if (auto* b = reset.Get()) b->Clicked().Add([self] {
        if (self) self->ResetToDefaults();
    });
    ShowSlots();
}

void ControlsPage::OnDisable() {
    StopWaiting();
    engine::Component::OnDisable();
}

void ControlsPage::Show(const ActionBindings& bindings) {
    bindings_ = bindings;
    ShowSlots();
}

void ControlsPage::Choose(std::size_t index) {
    if (index >= slots.size()) return;
    const Slot& slot = slots[index];
    const auto& label = ActionBindings::Describe(slot.action).label;
    if (ActionBindings::IsLocked(slot.action, slot.column, slot.index)) {
        StopWaiting();
        Say("Escape stays on " + std::string(label));
        return;
    }
    // Ends an earlier wait first: StopWaiting resets waiting_ and ends the capture, so calling it
    // any later would cancel the new wait.
    StopWaiting();
    waiting_ = static_cast<int>(index);
    ShowSlots();
    const bool key = slot.column == ActionBindings::Column::Key;
    Say(std::string(key ? "Press a key for " : "Press a gamepad button for ") + std::string(label) +
        " (Escape keeps it)");
    engine::ControlCapture::Begin([self = engine::Ref<ControlsPage>(this)](engine::ControlRef control) {
        if (self) self->Take(control);
    });
}

void ControlsPage::Take(engine::ControlRef control) {
    if (waiting_ < 0) return;
    const Slot slot = slots[static_cast<std::size_t>(waiting_)];
    // Cleared before ShowSlots runs, or the slot would go on showing the dots instead of its
    // control.
    waiting_ = -1;
    // Escape is a keyboard control, so the device test alone would let it through to be assigned
    // to a key slot.
    const bool escape = control.device == engine::DeviceKind::Keyboard && engine::InfoOf(control).name == "escape";
    if (escape || control.device != ActionBindings::DeviceOf(slot.column)) {
        Say("");
        ShowSlots();
        return;
    }
    const auto outcome = bindings_.Assign(slot.action, slot.column, slot.index, control);
    const std::string name = ActionBindings::DisplayName(control);
    const std::string label(ActionBindings::Describe(slot.action).label);
    if (outcome.refused) {
        Say(name + " cannot be bound");
    } else if (outcome.swappedWith && *outcome.swappedWith != slot.action) {
        // Reached only when another action took part in the swap; one between two slots of the
        // same action gets the plain message below.
        Say(label + " and " + std::string(ActionBindings::Describe(*outcome.swappedWith).label) + " swapped " + name);
    } else {
        Say(label + ": " + name);
    }
    ShowSlots();
    if (!outcome.refused) onChanged.Raise(bindings_);
}

void ControlsPage::ResetToDefaults() {
    StopWaiting();
    // Compared before the copy is overwritten, so that a reset with nothing to change raises no
    // event.
    const bool changed = !(bindings_ == ActionBindings::Defaults());
    bindings_ = ActionBindings::Defaults();
    ShowSlots();
    Say("Controls reset to defaults");
    if (changed) onChanged.Raise(bindings_);
}

void ControlsPage::StopWaiting() {
    if (waiting_ < 0) return;
    waiting_ = -1;
    engine::ControlCapture::End();
    ShowSlots();
}

std::string ControlsPage::Message() const {
    const auto* text = message.Get();
    return text ? text->Content() : std::string();
}

void ControlsPage::Say(std::string text) {
    if (auto* t = message.Get()) t->SetContent(std::move(text));
}

void ControlsPage::ShowSlots() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto* text = slots[i].text.Get();
        if (!text) continue;
        const Slot& s = slots[i];
        if (static_cast<int>(i) == waiting_) {
            text->SetContent("...");
            text->SetTint(kWaiting);
            continue;
        }
        const auto control = bindings_.Get(s.action, s.column, s.index);
        text->SetContent(control ? ActionBindings::DisplayName(*control) : "-");
        text->SetTint(ActionBindings::IsLocked(s.action, s.column, s.index) ? kFixed : kBound);
    }
}

}  // namespace settings
