/*
 * Animates single numbers inside a post-processing profile through tweens. Each effect method
 * looks up its override, makes it active and hands one parameter to InternalProcess, which builds
 * the tween; presets are stored arguments for the same methods. The pointers to the overrides are
 * cached at first use, while the methods that read values look into the profile anew each time.
 * Nothing here stops an earlier tween on a parameter before another is started on it.
 */
#include "effects/PostProcessingController.h"

#include "platform/render/EffectSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace {

// Curves that blink or bounce strobe the screen; with flashing reduced they become one soft
// pulse that ends where they would.
engine::Ease Softened(engine::Ease ease) {
    // Read while a tween is being built, so a later change of the setting leaves running tweens
    // with the curve they have.
    if (!engine::EffectSettings::Current().reduceFlashing) return ease;
    switch (ease) {
        case engine::Ease::ElasticIn:
        case engine::Ease::ElasticOut:
        case engine::Ease::ElasticInOut:
        case engine::Ease::BounceIn:
        case engine::Ease::BounceOut:
        case engine::Ease::BounceInOut:
        case engine::Ease::Flash:
        case engine::Ease::FlashIn:
        case engine::Ease::FlashOut:
        case engine::Ease::FlashInOut:
            return engine::Ease::SineInOut;
        default:
            return ease;
    }
}

// The read-only counterpart of Lookup: it fills no cache, so const methods can use it, and it
// gives null both for a missing volume and for a missing override.
template <typename T>
const T* Present(const engine::Ref<engine::PostProcessVolume>& volume, std::optional<T> engine::PostProfile::*member) {
    const engine::PostProcessVolume* v = volume.Get();
    return v && (v->profile.*member) ? &*(v->profile.*member) : nullptr;
}

}  // namespace

void PostProcessingController::OnCreate() {
    TempSingleton<PostProcessingController>::OnCreate();
    if (!volume.Get()) volume = engine::Ref<engine::PostProcessVolume>(Object().Find<engine::PostProcessVolume>());
}

// The cached pointer leads into the optional inside the volume's profile. It is dropped once the
// volume is gone and otherwise returned without another look, so the override must stay in place
// after its first use. A failed search is not remembered: an override added to the profile later
// is found by the next call.
template <typename T>
T* PostProcessingController::Lookup(T*& cached, std::optional<T> engine::PostProfile::*member) {
    engine::PostProcessVolume* v = volume.Get();
    if (!v) {
        cached = nullptr;
        return nullptr;
    }
    if (!cached && (v->profile.*member)) cached = &*(v->profile.*member);
    return cached;
}

engine::Tween PostProcessingController::Chromatic(float duration, float intensity, engine::Ease ease,
                                                  bool ignoreTimeScale, Callback complete, bool yoyo) {
    engine::ChromaticOverride* o = Lookup(_chromatic, &engine::PostProfile::chromatic);
    if (!o) return {};
    // Set at each call and not cleared when the tween ends, so the override stays active
    // afterwards. The other effects do the same.
    o->active = true;
    // A pulse begins at 0 even when it is called in the middle of an earlier one; the other
    // effects begin at the value they find. The reset happens at the call itself, even if the
    // tween is then placed in a sequence.
    o->intensity.value = 0;
    return InternalProcess(o->intensity, duration, intensity, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

// Rises to 1 and falls back to 0 on game time, each way over the duration: 0.3 gives a pulse of
// 0.6 seconds.
engine::Tween PostProcessingController::SimpleChromatic(float duration) {
    return Chromatic(duration, 1, engine::Ease::QuadraticOut, false, {}, true);
}

// The one effect that passes on a halfComplete callback, which is heard only with yoyo because
// InternalProcess drops it otherwise.
engine::Tween PostProcessingController::Exposure(float duration, float value, engine::Ease ease, bool ignoreTimeScale,
                                                 bool yoyo, Callback complete, Callback halfComplete) {
    engine::ColourOverride* o = Lookup(_colorAdjustments, &engine::PostProfile::colour);
    if (!o) return {};
    o->active = true;
    return InternalProcess(o->postExposure, duration, value, ease, ignoreTimeScale, yoyo, std::move(complete),
                           std::move(halfComplete));
}

// Goes up to 10 and back to the exposure it started from, on game time, in twice the duration.
engine::Tween PostProcessingController::SimpleExposure(float duration) {
    return Exposure(duration, 10, engine::Ease::QuadraticOut, false, true, {}, {});
}

engine::Tween PostProcessingController::DistortLens(float duration, float value, engine::Ease ease,
                                                    bool ignoreTimeScale, bool yoyo, Callback complete) {
    engine::LensOverride* o = Lookup(_lensDistortion, &engine::PostProfile::lens);
    if (!o) return {};
    o->active = true;
    return InternalProcess(o->intensity, duration, value, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

// Works in the same override as Exposure but on another parameter, so the two can run side by
// side.
engine::Tween PostProcessingController::Saturation(float duration, float value, engine::Ease ease,
                                                   bool ignoreTimeScale, bool yoyo, Callback complete) {
    engine::ColourOverride* o = Lookup(_colorAdjustments, &engine::PostProfile::colour);
    if (!o) return {};
    o->active = true;
    return InternalProcess(o->saturation, duration, value, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

engine::Tween PostProcessingController::FilmGrain(float duration, float value, engine::Ease ease,
                                                  bool ignoreTimeScale, bool yoyo, Callback complete) {
    engine::GrainOverride* o = Lookup(_filmGrain, &engine::PostProfile::grain);
    if (!o) return {};
    o->active = true;
    return InternalProcess(o->intensity, duration, value, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

engine::Tween PostProcessingController::Vignette(float duration, float value, engine::Ease ease,
                                                 bool ignoreTimeScale, bool yoyo, Callback complete) {
    engine::VignetteOverride* o = Lookup(_vignette, &engine::PostProfile::vignette);
    if (!o) return {};
    o->active = true;
    return InternalProcess(o->intensity, duration, value, ease, ignoreTimeScale, yoyo, std::move(complete), {});
}

// Both lambdas hold the parameter's address, so it must stay in place while the tween runs; the
// tween is tied to the volume whose profile holds it.
engine::Tween PostProcessingController::InternalProcess(engine::PostParameter& param, float duration, float value,
                                                        engine::Ease ease, bool ignoreTimeScale, bool yoyo,
                                                        Callback complete, Callback halfComplete) {
    // Left set after the tween ends, so the last value reached remains an override.
    param.overridden = true;
    engine::PostParameter* target = &param;
    engine::Tween tween =
        engine::Tweens::Float([target] { return target->value; }, [target](float v) { target->value = v; }, value,
                              duration)
            .WithEase(Softened(ease))
            .UsingClock(ignoreTimeScale ? engine::TweenClock::RealFrame : engine::TweenClock::GameFrame)
            .TieTo(volume);
    // Two legs of the full duration each: with a duration of 0.5 the whole tween lasts 1 second.
    if (yoyo) {
        tween.Looping(2, engine::LoopMode::PingPong);
        if (halfComplete) tween.WhenLegEnds(std::move(halfComplete));
    }
    if (complete) tween.WhenDone(std::move(complete));
    return tween;
}

// Starts the chosen effect without callbacks and lets go of the returned tween, so the caller
// cannot place it in a sequence. None and unknown effect values start nothing.
void PostProcessingController::UsePreset(const PostProcessingPreset& preset) {
    const engine::Ease ease = engine::EaseFromCode(preset.ease);
    const float d = preset.duration, v = preset.value;
    const bool unscaled = preset.ignoreTimeScale, yoyo = preset.yoyo;
    switch (preset.targetEffect) {
        // A chromatic preset goes there and back whatever its yoyo flag says, so it ends at 0
        // again.
        case TargetEffect::Chromatic: Chromatic(d, v, ease, unscaled, {}, true); break;
        case TargetEffect::Exposure: Exposure(d, v, ease, unscaled, yoyo, {}, {}); break;
        case TargetEffect::DistortLens: DistortLens(d, v, ease, unscaled, yoyo, {}); break;
        case TargetEffect::Saturation: Saturation(d, v, ease, unscaled, yoyo, {}); break;
        case TargetEffect::FilmGrain: FilmGrain(d, v, ease, unscaled, yoyo, {}); break;
        case TargetEffect::Vignette: Vignette(d, v, ease, unscaled, yoyo, {}); break;
        default: break;
    }
}

// The range is checked before the cast, since a negative index would turn into a huge unsigned
// one.
void PostProcessingController::UsePresetByIndex(int index) {
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    UsePreset(presets[static_cast<std::size_t>(index)]);
}

// Only the override's presence is checked, not its active flag. A result of 0 can thus mean a
// parameter at 0 as well as a missing effect.
float PostProcessingController::ChromaticIntensity() const {
    const auto* o = Present(volume, &engine::PostProfile::chromatic);
    return o ? o->intensity.value : 0;
}
float PostProcessingController::PostExposure() const {
    const auto* o = Present(volume, &engine::PostProfile::colour);
    return o ? o->postExposure.value : 0;
}
float PostProcessingController::LensDistortion() const {
    const auto* o = Present(volume, &engine::PostProfile::lens);
    return o ? o->intensity.value : 0;
}
// Shares the colour override with PostExposure: when the profile lacks it, both read 0.
float PostProcessingController::SaturationValue() const {
    const auto* o = Present(volume, &engine::PostProfile::colour);
    return o ? o->saturation.value : 0;
}
float PostProcessingController::FilmGrainIntensity() const {
    const auto* o = Present(volume, &engine::PostProfile::grain);
    return o ? o->intensity.value : 0;
}
float PostProcessingController::VignetteIntensity() const {
    const auto* o = Present(volume, &engine::PostProfile::vignette);
    return o ? o->intensity.value : 0;
}
