#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// The screen effects of the post pass. All zero is the picture as drawn.
struct PostSettings {
    float chromaticAberration = 0;  // 0..1: colour fringes towards the edges
    float postExposure = 0;         // stops: +1 doubles the light
    float saturation = 0;           // -1 grey .. 0 as drawn .. +1 twice as vivid
    float lensDistortion = 0;       // -1..1: positive bulges (barrel), negative pinches
    float filmGrain = 0;            // 0..1
    float vignette = 0;             // 0..1: darkened corners

    bool operator==(const PostSettings&) const = default;
};

// A screen-wide volume of post settings; the game animates its fields. With several running,
// the one with the highest priority wins (the first enabled on ties).
class PostProcessVolume : public Component {
public:
    PostSettings settings;

    [[nodiscard]] int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // The settings of the winning volume, or the neutral ones.
    static PostSettings Current();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority_ = 0;
};

}  // namespace engine
