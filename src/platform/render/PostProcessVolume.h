#pragma once

#include <optional>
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

// One value of an effect; the volume applies it only while it is marked overridden.
struct PostParameter {
    float value = 0;
    bool overridden = false;
};

// The effects a profile may hold. Each is drawn only while it is switched on (active).
struct ChromaticOverride {
    bool active = false;
    PostParameter intensity;  // 0..1
};
struct ColourOverride {
    bool active = false;
    PostParameter postExposure;  // stops
    PostParameter saturation;    // -100 grey .. 100, as the game's effects give it
};
struct LensOverride {
    bool active = false;
    PostParameter intensity;  // -1..1
};
struct GrainOverride {
    bool active = false;
    PostParameter intensity;  // 0..1
};
struct VignetteOverride {
    bool active = false;
    PostParameter intensity;  // 0..1
};

// What a volume's effects are: only the effects present can be animated.
struct PostProfile {
    std::optional<ChromaticOverride> chromatic;
    std::optional<ColourOverride> colour;
    std::optional<LensOverride> lens;
    std::optional<GrainOverride> grain;
    std::optional<VignetteOverride> vignette;

    // Every effect present, switched off, at its neutral value.
    static PostProfile WithEveryEffect();
    // The values the post pass draws: an absent, inactive or not overridden value is neutral.
    [[nodiscard]] PostSettings Resolve() const;
};

// A screen-wide volume of post effects; the game animates its profile. With several running,
// the one with the highest priority wins (the first enabled on ties).
class PostProcessVolume : public Component {
public:
    PostProfile profile;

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
