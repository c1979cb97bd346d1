/*
 * Keeps a list of the enabled volumes and answers which settings the post pass should draw.
 * OnEnable and OnDisable maintain the list, and Current resolves the winner's profile afresh on
 * each call, so animated values show at once.
 */
#include "platform/render/PostProcessVolume.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {
// The pointers are not owned; OnDisable takes a volume out again.
std::vector<PostProcessVolume*>& Registry() {
    static std::vector<PostProcessVolume*> running;
    return running;
}
const bool kRegistered = ResetRegistry::Register("PostProcessVolume", [] { Registry().clear(); });

float Applied(bool active, const PostParameter& p, float scale = 1) { return active && p.overridden ? p.value * scale : 0; }
}  // namespace

PostProfile PostProfile::WithEveryEffect() {
    return {ChromaticOverride{}, ColourOverride{}, LensOverride{}, GrainOverride{}, VignetteOverride{}};
}

PostSettings PostProfile::Resolve() const {
    PostSettings s;
    if (chromatic) s.chromaticAberration = Applied(chromatic->active, chromatic->intensity);
    if (colour) {
        s.postExposure = Applied(colour->active, colour->postExposure);
        // The profile's -100..100 becomes the shader's -1..1: -50 gives -0.5.
        s.saturation = Applied(colour->active, colour->saturation, 0.01f);
    }
    if (lens) s.lensDistortion = Applied(lens->active, lens->intensity);
    if (grain) s.filmGrain = Applied(grain->active, grain->intensity);
    if (vignette) s.vignette = Applied(vignette->active, vignette->intensity);
    return s;
}

PostSettings PostProcessVolume::Current() {
    const PostProcessVolume* best = nullptr;
    for (const PostProcessVolume* v : Registry()) {
        // The strict comparison keeps the earlier volume on ties: priorities 1, 3, 3 pick the
        // second.
        if (!best || v->priority_ > best->priority_) best = v;
    }
    return best ? best->profile.Resolve() : PostSettings{};
}

void PostProcessVolume::OnEnable() { Registry().push_back(this); }

void PostProcessVolume::OnDisable() {
    auto& r = Registry();
    // Remove keeps the order of the others, which decides ties.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine
