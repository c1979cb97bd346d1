/*
 * Turns arrow moves and pointer positions into a value snapped to steps. Both ways lead to Set,
 * which lets Show snap and draw the value and then raises onChanged if the snapped result differs.
 * The menu listener lives from OnEnable to OnDisable.
 */
#include "settings/SettingSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/MenuInput.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventSystem.h"

namespace settings {
namespace {
float Stepped(float value) {
    // NaN would pass through clamp and round and stay in value_, so anything not finite becomes 0.
    if (!std::isfinite(value)) return 0;
    // 0.34 is 3.4 steps, rounds to 3 and comes back as 0.3; 1.1 is clamped to 1 first.
    return std::round(std::clamp(value, 0.0f, 1.0f) / SettingSlider::kStep) * SettingSlider::kStep;
}
}  // namespace

void SettingSlider::OnCreate() {
    engine::Component::OnCreate();
    if (auto* t = track.Get()) {
        const engine::Ref<SettingSlider> self(this);
        auto follow = [self](const engine::ui::PointerEvent& e) {
            if (!self) return;
            engine::ui::EventSystem::Select(self->button.Get());
            self->SetAt(e.position.x);
        };
        t->Pressed().Add(follow);
        // The release sets the value once more, so a press at one place and a release at another
        // ends on the second.
        t->Released().Add(follow);
    }
    if (auto* b = button.Get()) {
        // Left and right belong to the value, not to moving away.
        b->SetNeighbour(engine::ui::NavDirection::Left, b);
        b->SetNeighbour(engine::ui::NavDirection::Right, b);
    }
}

void SettingSlider::OnEnable() {
    engine::Component::OnEnable();
    navigatedTicket_ = engine::MenuInput::OnNavigated().Add(
        [this](engine::ui::NavDirection direction, bool moved) { OnNavigated(direction, moved); });
}

void SettingSlider::OnDisable() {
    engine::MenuInput::OnNavigated().Remove(navigatedTicket_);
    engine::Component::OnDisable();
}

void SettingSlider::OnNavigated(engine::ui::NavDirection direction, bool) {
    const engine::ui::Button* b = button.Get();
    if (!b || engine::ui::EventSystem::Selected() != b) return;
    if (direction == engine::ui::NavDirection::Left) Set(value_ - kStep);
    if (direction == engine::ui::NavDirection::Right) Set(value_ + kStep);
}

void SettingSlider::SetAt(float screenX) {
    const auto* t = track.Get();
    const auto* rect = t ? t->Object().Find<engine::ui::UiRect>() : nullptr;
    if (!rect) return;
    const engine::ui::Bounds area = rect->ScreenArea();
    // A track without width would make the next line divide by zero.
    if (area.size.x <= 0) return;
    // On a track from 100 to 300, a pointer at 250 gives 0.75; positions past the ends are clamped
    // in Stepped.
    Set((screenX - area.min.x) / area.size.x);
}

void SettingSlider::Show(float value) {
    value_ = Stepped(value);
    if (auto* f = fill.Get()) f->SetFillAmount(value_);
    if (auto* text = valueText.Get()) text->SetContent(std::to_string(std::lround(value_ * 100)) + " %");
}

void SettingSlider::Set(float value) {
    const float before = value_;
    Show(value);
    // Compared after snapping, so a press within the same step, or Right at 1, raises nothing.
    if (value_ != before) onChanged.Raise(value_);
}

}  // namespace settings
