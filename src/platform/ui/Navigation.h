#pragma once

#include "platform/ui/Button.h"

namespace engine::ui {

// Where a move of the selection lands.
class Navigation {
public:
    // The usable button reached from `from` in `direction`: through explicit neighbours,
    // passing over unusable ones, else the nearest usable button lying that way. Null when
    // there is none.
    static Button* Next(const Button& from, NavDirection direction);
    // The nearest usable button whose centre lies in `direction` from `from`'s centre;
    // distance across the direction counts double, so moves keep to rows and columns.
    static Button* Nearest(const Button& from, NavDirection direction);
};

}  // namespace engine::ui
