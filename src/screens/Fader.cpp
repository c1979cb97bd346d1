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

void Fader::In(float duration, Callback complete) {
    // A fade still running would fight this one for the alpha.
    fade_.Discard();
    if (duration > 0) {
        SetBlocking(true);
        SetAlpha(1);
        engine::Ref<Fader> self(this);
        fade_ = engine::Tweens::Float([this] { return canvasGroup_ ? canvasGroup_->Alpha() : 0.0f; },
                                      [this](float a) { SetAlpha(a); }, 0.0f, duration)
                    .TieTo(self)
                    .WhenDone([self, complete = std::move(complete)] {
                        if (complete) complete();
                        if (self) self->SetBlocking(false);
                    });
        return;
    }
    SetBlocking(false);
    SetAlpha(0);
    if (complete) complete();
}

void Fader::Out(float duration, Callback complete) {
    fade_.Discard();
    SetBlocking(true);
    if (duration > 0) {
        fade_ = engine::Tweens::Float([this] { return canvasGroup_ ? canvasGroup_->Alpha() : 1.0f; },
                                      [this](float a) { SetAlpha(a); }, 1.0f, duration)
                    .TieTo(engine::Ref<Fader>(this))
                    .WhenDone(std::move(complete));
        return;
    }
    SetAlpha(1);
    if (complete) complete();
}

}  // namespace UI
