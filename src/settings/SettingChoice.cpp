/*
 * Keeps an index into a list of names and shows the name it points at. Clicks and left or right
 * both end in Step, which wraps the index, shows it through Show and then raises onChanged; Show
 * alone stays silent, so a screen can fill the row in.
 */
#include "settings/SettingChoice.h"

#include "platform/input/MenuInput.h"
#include "platform/ui/EventSystem.h"

namespace settings {

void SettingChoice::OnCreate() {
    engine::Component::OnCreate();
    auto* b = button.Get();
    if (!b) return;
    b->SetNeighbour(engine::ui::NavDirection::Left, b);
    b->SetNeighbour(engine::ui::NavDirection::Right, b);
    b->Clicked().Add([self = engine::Ref<SettingChoice>(this)] {
        if (self) self->Step(1);
    });
}

void SettingChoice::OnEnable() {
    engine::Component::OnEnable();
    navigatedTicket_ = engine::MenuInput::OnNavigated().Add([this](engine::ui::NavDirection direction, bool) {
        // Every menu move arrives here, whichever button is selected, so moves meant for other
        // rows are dropped.
        if (!button || engine::ui::EventSystem::Selected() != button.Get()) return;
        if (direction == engine::ui::NavDirection::Left) Step(-1);
        if (direction == engine::ui::NavDirection::Right) Step(1);
    });
}

void SettingChoice::OnDisable() {
    engine::MenuInput::OnNavigated().Remove(navigatedTicket_);
    engine::Component::OnDisable();
}

void SettingChoice::Show(int index) {
    if (index < 0 || index >= static_cast<int>(choices.size())) return;
    index_ = index;
    if (auto* text = valueText.Get()) text->SetContent(choices[static_cast<std::size_t>(index)]);
}

void SettingChoice::Step(int step) {
    const int count = static_cast<int>(choices.size());
    if (count == 0) return;
    // Adding count keeps the remainder from being negative: with three choices, -1 from index 0
    // gives -1, then 2, the last one.
    Show(((index_ + step) % count + count) % count);
    onChanged.Raise(index_);
}

}  // namespace settings
