#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace engine::ui {

// Names the button a panel selects when it opens (becomes shown and interactable), and the one
// the selection falls back to while the panel is open.
class PanelFocus : public Component {
public:
    [[nodiscard]] Button* First() const { return first_.Get(); }
    void SetFirst(Button* first);

    // Shown, and not locked by a canvas group.
    [[nodiscard]] bool IsOpen() const;
    // True once each time the panel goes from closed to open, as seen by successive calls.
    bool JustOpened();

    // Running ones, in the order they were enabled.
    static const std::vector<PanelFocus*>& Running();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> first_;
    bool wasOpen_ = false;
};

}  // namespace engine::ui
