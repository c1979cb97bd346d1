#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace stage {
class ClearZoneKey;
}

// Tells a key whether it is on screen: beside an engine::VisibilityWatch, which judges the
// renderers of this object and below it against the camera's view once a frame.
class Visiblity : public engine::Component {
public:
    engine::Ref<stage::ClearZoneKey> key;

    // What was last told to the key.
    [[nodiscard]] bool Seen() const { return seen_; }

protected:
    void OnBecameVisible() override { Tell(true); }
    void OnBecameInvisible() override { Tell(false); }
    // A part that stops running is seen by no camera.
    void OnDisable() override;

private:
    void Tell(bool seen);

    bool seen_ = false;
};
