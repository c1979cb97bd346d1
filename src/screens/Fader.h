#pragma once

#include <functional>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace UI {

// The full-screen cover of every scene change: alpha 1 hides the game, 0 shows it. While it
// covers or uncovers, it blocks pointers.
class Fader : public engine::Component {
public:
    using Callback = std::function<void()>;

    [[nodiscard]] static Fader* Instance() { return Registered().Get(); }

    // Reveals the game over `duration` seconds of game time (at once when duration <= 0).
    void In(float duration, Callback complete = {});
    // Covers the game; keeps blocking pointers until the next In.
    void Out(float duration, Callback complete = {});

    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }

protected:
    void OnCreate() override;

private:
    static engine::Ref<Fader>& Registered();
    void SetAlpha(float alpha);
    void SetBlocking(bool blocking);

    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Tween fade_;
};

}  // namespace UI
