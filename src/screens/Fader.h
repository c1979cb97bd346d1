#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace UI {

// The full-screen cover of every scene change: alpha 1 hides the game, 0 shows it. While it
// covers or uncovers, it blocks pointers.
//
// A fade started while another runs takes over the alpha, and the completion of the one it
// cuts short still runs exactly once: a fade toward the same end carries it along (it runs
// when that end is reached, before the new one's), a fade the other way means that end never
// comes, so it runs at once.
class Fader : public engine::Component {
public:
    using Callback = std::function<void()>;

    [[nodiscard]] static Fader* Instance() { return Registered().Get(); }

    // Reveals the game over `duration` seconds of game time (at once when duration <= 0).
    void In(float duration, Callback complete = {});
    // Covers the game; keeps blocking pointers until the next In.
    void Out(float duration, Callback complete = {});

    // Some of the cover shows: the screen is covered, or a fade is under way.
    [[nodiscard]] bool NowCovering() const;

    [[nodiscard]] engine::ui::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }

protected:
    void OnCreate() override;

private:
    enum class Goal { None, Cover, Uncover };

    static engine::Ref<Fader>& Registered();
    void SetAlpha(float alpha);
    void SetBlocking(bool blocking);
    // Ends the running fade; returns the completion it cut short that must run now, and
    // folds one that goes the same way into `complete`.
    Callback Supersede(Goal goal, Callback& complete);
    void StartFade(Goal goal, float to, float duration, Callback complete);
    void Arrive();

    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Tween fade_;
    Goal goal_ = Goal::None;
    Callback pending_;          // the running fade's completion
    std::uint32_t serial_ = 0;  // moves on with every fade started
};

}  // namespace UI
