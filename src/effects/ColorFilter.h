#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A tinted sprite a level lays over part of itself; the colour filter loader places and
// colours copies of it.
class ColorFilter : public engine::Component {
public:
    [[nodiscard]] engine::SpriteRenderer* Sprr() const { return _sprr.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SpriteRenderer> _sprr;
};
