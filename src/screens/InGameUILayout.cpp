// Where the display's pieces go for the screen's shape, clear of the touch controls.
#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "player/MobileInputUI.h"
#include "screens/InGameUI.h"

namespace UI {

void InGameUI::LayOut() {
    const auto* canvas = Object().Find<engine::ui::Canvas>();
    engine::ui::UiRect* band = titleBand.Get();
    engine::ui::UiRect* keys = keyBox.Get();
    engine::ui::UiRect* pause = pauseButton.Get();
    engine::ui::UiRect* level = levelLine.Get();
    if (!canvas || !band || !keys || !pause || !level) return;
    const engine::Vector2 screen = canvas->CanvasArea().size;

    // The row: the key counter at the left, the pause button at the right, level by their
    // middles; the level line joins them when it fits between them, centred.
    const float rowHeight = std::max(keys->Size().y, pause->Size().y);
    const float rowMiddle = kTopMargin + rowHeight * 0.5f;  // down from the top edge
    for (engine::ui::UiRect* piece : {keys, pause, level}) {
        const engine::Vector2 at = piece->AnchoredPosition();
        piece->SetAnchoredPosition({at.x, -(rowMiddle - piece->Size().y * 0.5f)});
    }
    const float free = std::min(screen.x * 0.5f - keys->LocalArea().Max().x, pause->LocalArea().min.x - screen.x * 0.5f);
    float ceiling = screen.y - kTopMargin - rowHeight - kGap;
    if (free < level->Size().x * 0.5f + kGap) {
        level->SetAnchoredPosition({0, -(kTopMargin + rowHeight + kGap)});
        ceiling -= level->Size().y + kGap;
    }

    float floor = kGap;
    if (MobileInputUI* controls = MobileInputUI::Instance()) floor = controls->LayOut() / canvas->Scale() + kGap;
    const float height = std::clamp(ceiling - floor, 0.0f, kTitleBandHeight);
    band->SetAnchors({0, 0}, {1, 0});
    band->SetPivot({0.5f, 0.5f});
    band->SetAnchoredPosition({0, (floor + ceiling) * 0.5f});
    band->SetSize({0, height});
}

}  // namespace UI
