#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
class AudioClip;
}

// One level on the stage select: locked, open or cleared by the progress record, with the best
// time of a level the records hold one for; an open one starts its level in "InGame".
class StageSelectButton : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> bestText;  // a cleared level's best time
    engine::Ref<engine::SceneObject> lockImage;
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<engine::ui::Button> Button;
    int Chapter = 0;  // from 1
    int Level = 0;    // from 0, the index in the chapter's list
    bool isLocked = false;
    std::shared_ptr<engine::AudioClip> enterStageClip;

    // Sets the state from the progress record; attaches Run to the click the first time.
    void Initialise(int chapter, int level);
    // Starts the level, once.
    void Run();

private:
    bool runAttached_ = false;
};
