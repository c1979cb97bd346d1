// Where the tutorial's texts go around the two buttons, for the screen's shape.
#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/MobileInputUI.h"
#include "platform/ui/Screen.h"
#include "settings/TouchLayout.h"

namespace {

engine::ui::UiRect* RectOf(const engine::Component* component) {
    return component ? component->Object().Find<engine::ui::UiRect>() : nullptr;
}

// Moves `rect` so its lower-left corner is at `corner` (canvas units from the lower-left).
void PlaceAt(engine::ui::UiRect& rect, engine::Vector2 corner) {
    rect.SetAnchors({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(corner);
}

// Puts `rect`'s middle at `place`, `side` across. Hung from the place's corner, so it stays
// right when the screen changes before the next layout (the display lays out around it).
void CentreAt(engine::ui::UiRect& rect, const settings::TouchPlace& place, float side) {
    rect.SetAnchors({place.right ? 1.0f : 0.0f, place.top ? 1.0f : 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({place.right ? -place.offset.x : place.offset.x, place.top ? -place.offset.y : place.offset.y});
    rect.SetSize({side, side});
}

}  // namespace

void MobileInputUI::PlaceButtons() {
    const auto* canvas = Object().Find<engine::ui::Canvas>();
    engine::ui::UiRect* slow = RectOf(slowButton.Get());
    engine::ui::UiRect* jump = RectOf(jumpButton.Get());
    engine::ui::UiRect* slowGlow = RectOf(slowButtonHighlight.Get());
    engine::ui::UiRect* jumpGlow = RectOf(jumpButtonHighlight.Get());
    if (!canvas || !slow || !jump || !slowGlow || !jumpGlow) return;
    const float scale = canvas->Scale();
    const settings::TouchLayout& layout = settings::TouchLayout::Current();
    const engine::Vector2 screen = engine::ui::Screen::Size();
    settings::TouchLayout shown = layout;
    shown.Take(layout.Placed(screen, scale, engine::ui::Screen::SafeAreaInsets()), screen, scale);
    // The glow keeps its reach past the button at every size.
    const float glowReach = slowGlow->Size().x - slow->Size().x;
    const float side = settings::TouchLayout::kButtonSide * float(layout.size) / 100;
    CentreAt(*slow, shown.slow, side);
    CentreAt(*jump, shown.jump, side);
    CentreAt(*slowGlow, shown.slow, side + glowReach);
    CentreAt(*jumpGlow, shown.jump, side + glowReach);
}

float MobileInputUI::LayOut() {
    const auto* canvas = Object().Find<engine::ui::Canvas>();
    engine::ui::UiRect* slow = RectOf(slowButton.Get());
    engine::ui::UiRect* jump = RectOf(jumpButton.Get());
    engine::ui::UiRect* slowGlow = RectOf(slowButtonHighlight.Get());
    engine::ui::UiRect* jumpGlow = RectOf(jumpButtonHighlight.Get());
    engine::ui::UiRect* slowText = RectOf(slowButtonDescription.Get());
    engine::ui::UiRect* jumpText = RectOf(jumpButtonDescription.Get());
    engine::ui::UiRect* hint = RectOf(tutorialHint.Get());
    if (!canvas || !slow || !jump || !slowGlow || !jumpGlow || !slowText || !jumpText || !hint) return 0;

    const engine::ui::Bounds slowArea = slow->LocalArea();
    const engine::ui::Bounds jumpArea = jump->LocalArea();
    const float bottom = std::min(slowArea.min.y, jumpArea.min.y);
    const float buttonsTop = std::max(slowArea.Max().y, jumpArea.Max().y);
    const float glowTop = std::max(slowGlow->LocalArea().Max().y, jumpGlow->LocalArea().Max().y);
    // The room between the glows of the two buttons.
    const float left = slowGlow->LocalArea().Max().x + kGap;
    const float right = jumpGlow->LocalArea().min.x - kGap;
    const engine::Vector2 textSize = jumpText->Size();
    const engine::Vector2 hintSize = hint->Size();
    const bool textsBeside = right - left >= textSize.x && buttonsTop - bottom >= textSize.y + kGap + hintSize.y;
    const bool hintBetween = right - left >= hintSize.x;

    float top = glowTop;
    if (textsBeside) {
        // Level with the buttons' tops, each reaching toward its own button.
        PlaceAt(*slowText, {left, buttonsTop - textSize.y});
        PlaceAt(*jumpText, {right - textSize.x, buttonsTop - textSize.y});
    } else {
        PlaceAt(*slowText, {slowArea.min.x, glowTop + kGap});
        PlaceAt(*jumpText, {jumpArea.Max().x - textSize.x, glowTop + kGap});
        top = glowTop + kGap + textSize.y;
    }
    if (hintBetween) {
        PlaceAt(*hint, {(left + right - hintSize.x) * 0.5f, bottom});
    } else {
        const float width = canvas->CanvasArea().size.x;
        PlaceAt(*hint, {(width - hintSize.x) * 0.5f, top + kGap});
        top += kGap + hintSize.y;
    }
    return top * canvas->Scale();
}
