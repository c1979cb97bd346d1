/*
 * Lays the page's level buttons out anew each frame from the area's current width, so a resized
 * screen needs no event. Buttons are gathered from the children and placed row by row around the
 * centre. Their links to the arrows are rewritten only when the number of columns or buttons
 * changes.
 */
#include "title/LevelGrid.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiRect.h"
#include "title/StageSelectButton.h"

void LevelGrid::OnFrame() {
    const auto* area = Object().Find<engine::ui::UiRect>();
    if (!area) return;
    std::vector<engine::ui::UiRect*>& cells = cells_;
    cells.clear();
    for (const engine::Transform* child : GetTransform().Children()) {
        if (auto* rect = child->Object().Find<engine::ui::UiRect>(); rect && child->Object().Find<StageSelectButton>()) {
            cells.push_back(rect);
        }
    }
    if (cells.empty()) return;
    const float pitch = cell + gap;
    // A row of n buttons has only n - 1 gaps, so one gap is added to the width before dividing.
    // With cell 132 and gap 30, a width of 780 gives 810 / 162 = 5.
    const int fits = static_cast<int>((area->LocalArea().size.x + gap) / pitch);
    // At least one column, however narrow the area, which also keeps the divisions below from
    // dividing by zero; maxColumns must be 1 or more.
    const int columns = std::clamp(fits, 1, maxColumns);
    const int count = static_cast<int>(cells.size());
    // Rounds up: 7 buttons in 5 columns make 11 / 5 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // A short last row is centred on its own count: with 2 buttons left and a pitch of 162
        // they sit at -81 and 81.
        const int inRow = std::min(columns, count - row * columns);
        const float x = (static_cast<float>(i % columns) - static_cast<float>(inRow - 1) * 0.5f) * pitch;
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * pitch;
        cells[static_cast<std::size_t>(i)]->SetAnchoredPosition({x, y});
    }
    if (columns == linkedColumns_ && cells.size() == linkedCount_) return;
    linkedColumns_ = columns;
    linkedCount_ = cells.size();
    for (int i = 0; i < count; ++i) {
        auto* button = cells[static_cast<std::size_t>(i)]->Object().Find<engine::ui::Button>();
        if (!button) continue;
        const int column = i % columns;
        const bool lastInRow = column == columns - 1 || i == count - 1;
        // Null replaces an arrow link left from an earlier layout, when this button stood at a
        // row's end.
        button->SetNeighbour(engine::ui::NavDirection::Left, column == 0 ? previousArrow.Get() : nullptr);
        button->SetNeighbour(engine::ui::NavDirection::Right, lastInRow ? nextArrow.Get() : nullptr);
    }
}
