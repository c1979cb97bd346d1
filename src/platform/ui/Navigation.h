#pragma once

#include "platform/ui/Button.h"

namespace engine::ui {

// Where a move of the selection lands.
class Navigation {
public:
    // The usable button reached from `from` in `direction`: through explicit neighbours,
    // passing over unusable ones and those behind a panel that blocks input (InputReach), else
    // the nearest such button lying that way. Null when there is none.
    static Button* Next(const Button& from, NavDirection direction);
};

}  // namespace engine::ui
