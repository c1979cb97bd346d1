#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/Controls.h"
#include "platform/ui/Button.h"

namespace engine {

// Menus driven by the "UI" map of a wrapper of its own, from every device, a played script's
// keyboard included: navigate moves the selection, submit clicks it, cancel raises its
// Cancelled(). The keys bound to the directions (W, A, S and D besides the arrows at first)
// move the selection.
class MenuInput {
public:
    // Both may be called again; Stop forgets the wrapper.
    static void Start();
    static void Stop();
    [[nodiscard]] static bool IsStarted();

    // Moves the selection one step, then tells OnNavigated.
    static void Navigate(ui::NavDirection direction);
    // Raised after every move with whether the selection changed: a move that stays put at an
    // edge (or finds nothing) says false, for screens that turn a page there.
    static Event<ui::NavDirection, bool>& OnNavigated();

    // Which way a control moves through menus; zero for one that does not.
    [[nodiscard]] static Vector2 MenuDirection(ControlRef control);
    [[nodiscard]] static ui::NavDirection DirectionOf(Vector2 direction);
};

}  // namespace engine
