#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace engine::ui {
class UiRect;
}

// Lays a stage select page's level buttons out in rows, centred, as many to a row as the page's width
// holds up to `maxColumns`: five across on a wide screen, fewer on a phone held upright.
class LevelGrid : public engine::Component {
public:
    int maxColumns = 5;
    float cell = 132;  // canvas units, the button's side
    float gap = 30;

protected:
    void OnFrame() override;

private:
    std::vector<engine::ui::UiRect*> cells_;  // kept, so a frame allocates nothing
};
