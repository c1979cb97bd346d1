#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace settings {

// One of a few named values (Off/On, window sizes, game speeds): a click or Submit takes the
// next one round, left and right step through them while its button is selected.
class SettingChoice : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> valueText;
    std::vector<std::string> choices;
    engine::Event<int> onChanged;

    [[nodiscard]] int Index() const { return index_; }
    // Shows choice `index` (ignored outside the choices) without telling anyone.
    void Show(int index);
    // Moves by `step`, round from the last to the first and back, and tells onChanged.
    void Step(int step);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int index_ = 0;
    int navigatedTicket_ = 0;
};

}  // namespace settings
