#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace records {

// Over the level: the level time in a corner while the "Show timer" setting is on, and at a
// clear a card with the time, the best, the attempts and the keys, "New best" when it is one.
// The card shows through the clear beat and the fade and is gone when the next level loads; it
// holds nothing up.
class RunDisplay : public engine::Component {
public:
    // Authored in the interface scene.
    engine::Ref<engine::SceneObject> timer;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::ui::Text> cardTime, cardBest, cardCounts;
    engine::Ref<engine::SceneObject> newBest;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void ShowCard();

    long long shownFrames_ = -1;
    bool timerShown_ = false;
    bool cardShown_ = false;
};

}  // namespace records
