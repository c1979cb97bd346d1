#pragma once

#include <functional>

#include "core/TempSingleton.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

// The screen effects of a level: animated chromatic aberration, exposure and saturation. At the
// end of every frame the values go to the post-processing volume on the same object, which the
// post pass draws with. Saturation runs from -100 (grey) to 100, as the game's effects give it.
class PostProcessingController : public TempSingleton<PostProcessingController> {
public:
    using Callback = std::function<void()>;

    // Each returns the running tween, to be placed in a sequence; yoyo runs it there and back.
    engine::Tween Chromatic(float duration, float intensity, engine::Ease ease, bool ignoreTimeScale,
                            Callback complete, bool yoyo);
    engine::Tween Exposure(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                           Callback complete, Callback halfComplete);
    engine::Tween Saturation(float duration, float value, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                             Callback complete);

    [[nodiscard]] float ChromaticIntensity() const { return chromatic_; }
    [[nodiscard]] float PostExposure() const { return exposure_; }
    [[nodiscard]] float SaturationValue() const { return saturation_; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::Tween Animate(float& value, float to, float duration, engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                          Callback complete, Callback halfComplete);

    float chromatic_ = 0;
    float exposure_ = 0;
    float saturation_ = 0;
    engine::Ref<engine::PostProcessVolume> volume_;
};
