#include "effects/PostProcessingController.h"

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void PostProcessingController::OnCreate() {
    TempSingleton<PostProcessingController>::OnCreate();
    volume_ = engine::Ref<engine::PostProcessVolume>(Object().Find<engine::PostProcessVolume>());
}

void PostProcessingController::OnLateFrame() {
    TempSingleton<PostProcessingController>::OnLateFrame();
    engine::PostProcessVolume* volume = volume_.Get();
    if (!volume) return;
    volume->settings.chromaticAberration = chromatic_;
    volume->settings.postExposure = exposure_;
    volume->settings.saturation = saturation_ / 100.0f;
}

engine::Tween PostProcessingController::Chromatic(float duration, float intensity, engine::Ease ease,
                                                  bool ignoreTimeScale, Callback complete, bool yoyo) {
    chromatic_ = 0;
    return Animate(chromatic_, intensity, duration, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

engine::Tween PostProcessingController::Exposure(float duration, float value, engine::Ease ease, bool ignoreTimeScale,
                                                 bool yoyo, Callback complete, Callback halfComplete) {
    return Animate(exposure_, value, duration, ease, ignoreTimeScale, yoyo, std::move(complete),
                   std::move(halfComplete));
}

engine::Tween PostProcessingController::Saturation(float duration, float value, engine::Ease ease,
                                                   bool ignoreTimeScale, bool yoyo, Callback complete) {
    return Animate(saturation_, value, duration, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

engine::Tween PostProcessingController::Animate(float& value, float to, float duration, engine::Ease ease,
                                                bool ignoreTimeScale, bool yoyo, Callback complete,
                                                Callback halfComplete) {
    float* target = &value;
    engine::Tween tween = engine::Tweens::Float([target] { return *target; }, [target](float v) { *target = v; }, to,
                                                duration)
                              .WithEase(ease)
                              .UsingClock(ignoreTimeScale ? engine::TweenClock::RealFrame : engine::TweenClock::GameFrame)
                              .TieTo(engine::Ref<PostProcessingController>(this));
    if (yoyo) {
        tween.Looping(2, engine::LoopMode::PingPong);
        // The first leg's end is the turning point.
        if (halfComplete) tween.WhenLegEnds([done = false, half = std::move(halfComplete)]() mutable {
            if (!done) half();
            done = true;
        });
    }
    if (complete) tween.WhenDone(std::move(complete));
    return tween;
}
