#include "effects/PostProcessingController.h"

#include "platform/tween/Tweens.h"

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
