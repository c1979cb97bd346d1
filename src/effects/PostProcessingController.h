#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/TempSingleton.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

// The screen effects of a scene: chromatic aberration, exposure, lens distortion, saturation,
// film grain and vignette, animated on request in the profile of the scene's post-processing
// volume, which the post pass draws with. Saturation runs from -100 (grey) to 100.
class PostProcessingController : public TempSingleton<PostProcessingController> {
public:
    using Callback = std::function<void()>;

    enum class TargetEffect : std::int32_t {
        None = 0,
        Chromatic = 1,
        Exposure = 2,
        DistortLens = 3,
        Saturation = 4,
        FilmGrain = 5,
        Vignette = 6,
    };

    // An authored request, run by UsePreset.
    struct PostProcessingPreset {
        TargetEffect targetEffect = TargetEffect::None;
        float duration = 0;
        float value = 0;  // the target value
        std::int32_t ease = 0;  // an easing code
        bool ignoreTimeScale = false;
        bool yoyo = false;
    };

    // Found on this object when the scene does not set it.
    engine::Ref<engine::PostProcessVolume> volume;
    std::vector<PostProcessingPreset> presets;

    // Each returns the running tween, to be placed in a sequence, or none when the volume's
    // profile lacks the effect (then nothing runs, no callback either). With yoyo the value goes
    // there and back, each way over the duration.
    engine::Tween Chromatic(float duration, float intensity, engine::Ease ease, bool ignoreTimeScale,
                            Callback complete, bool yoyo);
    engine::Tween SimpleChromatic(float duration);
    engine::Tween Exposure(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                           Callback complete, Callback halfComplete);
    engine::Tween SimpleExposure(float duration);
    engine::Tween DistortLens(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                              Callback complete);
    engine::Tween Saturation(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                             Callback complete);
    engine::Tween FilmGrain(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                            Callback complete);
    engine::Tween Vignette(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                           Callback complete);
    // The animation the operations share. With yoyo, halfComplete runs at the end of each leg
    // and complete after the second; without, complete runs at the end.
    engine::Tween InternalProcess(engine::PostParameter& param, float duration, float value, engine::Ease ease,
                                  bool ignoreTimeScale, bool yoyo, Callback complete, Callback halfComplete);

    void UsePreset(const PostProcessingPreset& preset);
    // Nothing for an index outside the presets.
    void UsePresetByIndex(int index);

    // The animated values; 0 for an effect the profile lacks.
    [[nodiscard]] float ChromaticIntensity() const;
    [[nodiscard]] float PostExposure() const;
    [[nodiscard]] float LensDistortion() const;
    [[nodiscard]] float SaturationValue() const;
    [[nodiscard]] float FilmGrainIntensity() const;
    [[nodiscard]] float VignetteIntensity() const;

protected:
    void OnCreate() override;

private:
    // The override in the volume's profile, looked up until found and then kept.
    template <typename T>
    T* Lookup(T*& cached, std::optional<T> engine::PostProfile::*member);

    engine::ChromaticOverride* _chromatic = nullptr;
    engine::ColourOverride* _colorAdjustments = nullptr;
    engine::LensOverride* _lensDistortion = nullptr;
    engine::GrainOverride* _filmGrain = nullptr;
    engine::VignetteOverride* _vignette = nullptr;
};
