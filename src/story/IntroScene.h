#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Cutscene;

// The first story scene: on creation it records that the intro was seen and opens chapter 1,
// then decides which of its two cutscenes may play. It acts once, as its scene is made.
class IntroScene : public engine::Component {
public:
    bool useBackground = false;  // load "Background1" behind it
    engine::Ref<Cutscene> introCutscene;
    engine::Ref<Cutscene> outroCutscene;

    // The operations its timelines' cues call.
    static void ChangeScene(const std::string& sceneName);
    static void OffAmbience();

protected:
    void OnCreate() override;
};
