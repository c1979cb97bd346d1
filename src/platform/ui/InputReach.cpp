/*
 * Ends UiTree's front-to-back walk after the first object whose blocking graphic covers the
 * screen, so Visit and Reaches see nothing behind it.
 */
#include "platform/ui/InputReach.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace engine::ui {

bool InputReach::BlocksAll(const UiVisit& visit) {
    if (!visit.effect.blocksPointers || !visit.object.Find<UiRect>()) return false;
    const UiGraphic* graphic = visit.object.Find<UiGraphic>();
    if (!graphic || !graphic->IsRunning() || !graphic->IsPointerTarget()) return false;
    const Vector2 screen = Screen::Size();
    const Vector2 max = visit.area.Max();
    // Edges that just meet the screen's count as covering it.
    return visit.area.min.x <= 0 && visit.area.min.y <= 0 && max.x >= screen.x && max.y >= screen.y;
}

void InputReach::Visit(CallbackRef<bool(const UiVisit&)> visitor) {
    // Children come before their parent in this order, so buttons on a blocking backdrop are
    // visited before it ends the walk.
    UiTree::Visit(UiOrder::FrontToBack, [&](const UiVisit& visit) { return visitor(visit) && !BlocksAll(visit); });
}

bool InputReach::Reaches(const SceneObject& object) {
    bool reached = false;
    Visit([&](const UiVisit& visit) {
        reached = &visit.object == &object;
        return !reached;
    });
    return reached;
}

}  // namespace engine::ui
