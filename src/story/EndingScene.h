#pragma once

#include "platform/scene/Component.h"

// The end of the story: its timeline's last signal returns to the title.
class EndingScene : public engine::Component {
public:
    static void ToTitle();
};
