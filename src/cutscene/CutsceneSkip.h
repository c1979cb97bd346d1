#pragma once

#include <memory>

#include "platform/input/PlayerInput.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

// Skipping a cutscene: holding submit, jump or a touch for a second while one plays fills a ring
// and then jumps the cutscene's timeline to its end, so every cue fires and every flag is written
// as if it had played. A shorter hold does nothing; a hold that skipped must be let go first.
class CutsceneSkip : public engine::Component {
public:
    static constexpr double kHoldSeconds = 1;

    // The ring that fills as the hold goes on, and the track under it; shown only while holding.
    engine::Ref<engine::ui::Image> ring;
    engine::Ref<engine::ui::Image> track;

    // 0 to 1 of the hold so far.
    [[nodiscard]] float Progress() const { return _progress; }

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool Held() const;
    void Show(float progress);

    // Its own actions, so jump counts where no heroine listens (the story scenes).
    std::unique_ptr<engine::PlayerInput> _input = std::make_unique<engine::PlayerInput>();
    double _heldSince = -1;  // the real time the hold began, or -1
    bool _spent = false;
    float _progress = 0;
};
