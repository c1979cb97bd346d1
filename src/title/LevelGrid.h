#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace engine::ui {
class UiRect;
}

// Lays a stage select page's level buttons out in rows, centred, as many to a row as the page's
// width holds up to `maxColumns`: five across on a wide screen, fewer on a phone held upright.
// Left from a row's first button and right from its last lead to the page arrows, so the keys
// turn pages from the rows' ends rather than wandering off to the corner buttons.
class LevelGrid : public engine::Component {
public:
    int maxColumns = 5;
    float cell = 132;  // canvas units, the button's side
    float gap = 30;
    engine::Ref<engine::ui::Button> previousArrow;
    engine::Ref<engine::ui::Button> nextArrow;

protected:
    void OnFrame() override;

private:
    std::vector<engine::ui::UiRect*> cells_;  // kept, so a frame allocates nothing
    int linkedColumns_ = 0;
    std::size_t linkedCount_ = 0;
};
