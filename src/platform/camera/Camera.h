#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine {

// A perspective camera looking along its transform's forward axis (+z unrotated), up along
// its up axis. The renderer draws from it; the game projects through it.
class Camera : public Component {
public:
    // 35 degrees: from 40 units in front of the play plane the view is 2 * 40 * tan(17.5)
    // = 25.2 units high, the order of view the levels and magnets are made for.
    static constexpr float kDefaultFieldOfView = 35.0f;
    static constexpr float kDefaultAspect = 16.0f / 9.0f;

    // Vertical field of view in degrees, kept inside (1, 179); other values are refused.
    [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Width over height of what is drawn; the window sets it from its size.
    [[nodiscard]] float Aspect() const { return aspect_; }
    void SetAspect(float aspect);
    [[nodiscard]] float NearClip() const { return nearClip_; }
    [[nodiscard]] float FarClip() const { return farClip_; }
    // Near must be positive and below far; other values are refused.
    void SetClipPlanes(float nearClip, float farClip);
    [[nodiscard]] Color ClearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }

    // Half width and half height of the view across a plane facing the camera at `distance`.
    [[nodiscard]] Vector2 ViewHalfSizeAt(float distance) const;

    // Pixels on a screen of the given size: x from the left, y from the bottom; z is the
    // distance in front of the camera along its view axis. A point at or behind the camera has
    // z <= 0 and an x and y of no use. The screen's own width over height is the aspect used.
    [[nodiscard]] Vector3 ProjectToScreen(Vector3 world, Vector2 screenSize) const;

private:
    float fieldOfView_ = kDefaultFieldOfView;
    float aspect_ = kDefaultAspect;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    Color clearColor_ = Color::Black();
};

}  // namespace engine
