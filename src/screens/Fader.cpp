/*
 * Fades the alpha of one canvas group that is kept across scene changes. In and Out both call
 * Supersede to stop the running tween and settle its completion, then either start a tween that
 * ends in Arrive or jump straight to the final alpha. goal_ and pending_ are brought up to date
 * before any completion runs, because a completion may itself start a fade.
 */
#include "screens/Fader.h"

#include "platform/core/ResetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace UI {

engine::Ref<Fader>& Fader::Registered() {
    static engine::Ref<Fader> registered;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("Fader", [] { registered.Reset(); });
    return registered;
}

void Fader::OnCreate() {
    engine::Component::OnCreate();
    auto& registered = Registered();
    if (!registered) {
        registered = engine::Ref<Fader>(this);
        Object().SurviveSceneChanges();
    } else if (registered.Get() != this) {
        // A later duplicate removes itself and leaves the registered fader in charge.
        Object().Destroy();
        return;
    }
    canvasGroup_ = engine::Ref<engine::ui::CanvasGroup>(Object().Find<engine::ui::CanvasGroup>());
}

void Fader::SetAlpha(float alpha) {
    if (auto* group = canvasGroup_.Get()) group->SetAlpha(alpha);
}

void Fader::SetBlocking(bool blocking) {
    if (auto* group = canvasGroup_.Get()) group->SetBlocksPointers(blocking);
}

bool Fader::NowCovering() const {
    const auto* group = canvasGroup_.Get();
    // The goal counts too, because an Out that has just begun may still have alpha 0.
    return goal_ != Goal::None || (group && group->Alpha() > 0);
}

Fader::Callback Fader::Supersede(Goal goal, Callback& complete) {
    fade_.Discard();  // it would fight the new fade for the alpha
    // Lets Arrive notice that a completion it called has started another fade.
    ++serial_;
    const Goal was = goal_;
    goal_ = Goal::None;
    Callback earlier = std::move(pending_);
    pending_ = {};
    if (!earlier) return {};
    if (was != goal) return earlier;
    // Folding keeps the order of the requests: three Outs with completions A, B and C end as one
    // callback that runs A, B, then C.
    complete = [earlier = std::move(earlier), later = std::move(complete)] {
        earlier();
        if (later) later();
    };
    return {};
}

void Fader::StartFade(Goal goal, float to, float duration, Callback complete) {
    goal_ = goal;
    pending_ = std::move(complete);
    // Used only without a canvas group: the getter then reports the value the fade is heading for.
    const float from = goal == Goal::Cover ? 1.0f : 0.0f;
    fade_ = engine::Tweens::Float([this, from] { return canvasGroup_ ? canvasGroup_->Alpha() : from; },
                                  [this](float a) { SetAlpha(a); }, to, duration)
                .TieTo(engine::Ref<Fader>(this))
                .WhenDone([self = engine::Ref<Fader>(this)] {
                    if (Fader* fader = self.Get()) fader->Arrive();
                });
}

void Fader::Arrive() {
    const Goal reached = goal_;
    const std::uint32_t serial = serial_;
    goal_ = Goal::None;
    fade_ = {};
    Callback done = std::move(pending_);
    pending_ = {};
    if (done) done();
    // Unless the completion started another fade, the uncovered game takes pointers again.
    if (reached == Goal::Uncover && serial == serial_) SetBlocking(false);
}

void Fader::In(float duration, Callback complete) {
    Callback cutShort = Supersede(Goal::Uncover, complete);
    if (duration > 0) {
        SetBlocking(true);
        // A timed reveal begins from full cover, even if it cuts short an Out at alpha 0.4. An Out
        // sets no starting alpha and goes on from the present one.
        SetAlpha(1);
        StartFade(Goal::Uncover, 0.0f, duration, std::move(complete));
        if (cutShort) cutShort();
        return;
    }
    SetBlocking(false);
    SetAlpha(0);
    if (cutShort) cutShort();
    if (complete) complete();
}

void Fader::Out(float duration, Callback complete) {
    Callback cutShort = Supersede(Goal::Cover, complete);
    SetBlocking(true);
    if (duration > 0) {
        StartFade(Goal::Cover, 1.0f, duration, std::move(complete));
        if (cutShort) cutShort();
        return;
    }
    SetAlpha(1);
    if (cutShort) cutShort();
    if (complete) complete();
}

}  // namespace UI
