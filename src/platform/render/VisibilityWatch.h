#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Camera;
class Drawable;
class ViewVolume;

// Tells the components of its object when any part of what is drawn of it comes into the view
// of the camera the renderer draws from (the first running camera), and when all of it has
// left: OnBecameVisible and OnBecameInvisible. It judges the renderers on its object and below
// it, as they were when it was created, once a frame after the camera has moved, by the same
// bounds the renderer leaves shapes out by; a renderer that keeps no bounds counts while it
// runs. It starts unseen; switched off while seen, it reports it leaves.
class VisibilityWatch : public Component {
public:
    [[nodiscard]] bool IsSeen() const { return seen_; }

    // Judges every running watch against the camera; the engine does it in the render phase.
    static void JudgeAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Judge(const ViewVolume& view);
    void Report(bool seen);

    std::vector<Ref<Drawable>> drawables_;
    bool seen_ = false;
};

}  // namespace engine
