#pragma once

#include "platform/core/CallbackRef.h"
#include "platform/ui/UiTree.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// What keyboard and gamepad navigation may reach: what is drawn in front of the frontmost
// panel that blocks input, a pointer target covering the whole screen that blocks pointers (a
// modal panel's backdrop, the fader while it fades). Behind such a panel no pointer reaches
// anything, so no move of the selection and no Submit may either.
class InputReach {
public:
    // Walks the shown objects front to back (as UiTree does) up to and including the blocking
    // panel; the visitor returns false to stop early.
    static void Visit(CallbackRef<bool(const UiVisit&)> visitor);
    [[nodiscard]] static bool Reaches(const SceneObject& object);
    // A pointer target over the whole screen that stops pointers.
    [[nodiscard]] static bool BlocksAll(const UiVisit& visit);
};

}  // namespace engine::ui
