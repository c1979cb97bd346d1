#pragma once

#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A sprite renderer held by another component, to fade it without touching its hue.
struct KivSpriteRenderer {
    engine::Ref<engine::SpriteRenderer> sprr;

    // The colour's alpha becomes `a` (0..1); red, green and blue stay. Without a renderer
    // nothing happens.
    void SetAlpha(float a) const;
};
