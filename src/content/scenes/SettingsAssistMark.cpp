/*
 * Builds a small shaded label on the in-game display and gives its canvas group to a
 * settings::AssistMark on the root, so the watcher sits outside the object whose group it holds.
 */
#include "content/scenes/SettingsAssistMark.h"

#include "content/scenes/InterfaceParts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "settings/AssistMark.h"

namespace content {

void BuildAssistMark(engine::SceneObject& root) {
    using namespace uiparts;
    // Under the pause button (92 units from 22 below the top), as wide.
    auto& mark = Element("Assist Mark", root, {1, 1}, {1, 1}, {-28, -124}, {92, 34});
    Backdrop(mark, "RoundedBox", kShade);
    auto& group = mark.Attach<engine::ui::CanvasGroup>();
    // The mark is just a notice: presses on it go on to what lies beneath.
    group.SetBlocksPointers(false);
    Label(engine::SceneObject::Create("Assist Mark Label", &mark.GetTransform()), "Assist", 22, kAmber);
    auto& watch = root.Attach<settings::AssistMark>();
    watch.mark = engine::Ref<engine::ui::CanvasGroup>(group);
}

}  // namespace content
