#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
class Drawable;
}  // namespace engine

namespace stage {
class ClearZoneKey;
}

// On a key's visible part: tells the key whether the renderer on this object is on screen,
// that is whether any of it reaches into the view of the camera the world is drawn from.
class Visiblity : public engine::Component {
public:
    engine::Ref<stage::ClearZoneKey> key;

    // What was last told to the key.
    [[nodiscard]] bool Seen() const { return seen_; }

protected:
    void OnCreate() override;
    // Late, after the camera and the key have moved this frame.
    void OnLateFrame() override;
    // A renderer that stops running is seen by no camera.
    void OnDisable() override;

private:
    void Tell(bool seen);
    [[nodiscard]] bool InView();

    engine::Ref<engine::Drawable> renderer_;
    engine::Ref<engine::Camera> camera_;
    bool seen_ = false;
};
