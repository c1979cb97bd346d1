#pragma once

#include <vector>

#include "platform/core/Math.h"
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
// runs. It starts unseen; switched off while seen, it reports it leaves. A watch far from the
// view costs a few comparisons: when it starts watching it measures how far its renderers reach
// from its object, and while the camera looks straight into the play plane, a watch farther
// than that (with a margin) from the view's box at its depth is unseen without a renderer being
// asked, so the cost of a frame follows what is near the view, not the size of the level.
class VisibilityWatch : public Component {
public:
    [[nodiscard]] bool IsSeen() const { return seen_; }

    // The view's extent at each depth, when the camera looks along +z; unknown otherwise.
    struct Footprint {
        bool known = false;
        Vector3 eye;
        float halfWidthPerDepth = 0, halfHeightPerDepth = 0;  // of the box holding the turned view
    };

    // Judges every running watch against the camera; the engine does it in the render phase.
    static void JudgeAll();

    // While its renderers reach within the rest reach.
    [[nodiscard]] bool MayRest() const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Resting, it is far from any view: unseen, and judged no more until it wakes.
    void OnRestBegin() override;
    void OnRestEnd(float seconds) override;

private:
    void Judge(const ViewVolume& view, const Footprint& footprint);
    [[nodiscard]] bool FarFrom(const Footprint& footprint);
    [[nodiscard]] float MeasureReach() const;
    void Report(bool seen);

    std::vector<Ref<Drawable>> drawables_;
    float reach_ = -1;  // how far its renderers reach from its object; -1 until measured
    bool seen_ = false;
};

}  // namespace engine
