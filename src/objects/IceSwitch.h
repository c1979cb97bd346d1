#pragma once

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"

namespace engine {
class Collider;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class SFXPlayer;

// A switch the heroine flips by running into it. A flip holds the game still for half a second
// of real time while the switch turns and changes colour, then broadcasts the switch's channel
// on OnTriggered; every listener on that channel toggles itself. IsUsed means it shows melted.
class IceSwitch : public ReusableObject, public IRestartable {
public:
    static constexpr float kBroadcastDelay = 0.5f;  // real seconds from the touch
    static constexpr float kTurnSeconds = 0.66f;
    static constexpr float kFadeSeconds = 1;

    engine::Ref<engine::SpriteRenderer> SpriteRenderer;  // the turning part, set by the template
    engine::Color icedColor = engine::Color::White();
    engine::Color meltedColor = engine::Color::White();
    engine::Ref<engine::SceneObject> icedVfx;
    engine::Ref<engine::SceneObject> meltVfx;

    // The switch event channel, shared by every switch. Listeners subscribe while enabled.
    static engine::Event<std::int32_t>& OnTriggered();

    [[nodiscard]] SFXPlayer* SfxPlayer() const { return sfxPlayer_.Get(); }
    [[nodiscard]] std::int32_t EventChannel() const { return eventChannel; }
    [[nodiscard]] bool StartWithMelt() const { return startWithMelt; }
    [[nodiscard]] bool NowInTransition() const { return _nowInTransition; }

    // Shows the state with a colour fade, broadcasting nothing.
    void Init(bool isMelted);
    // A flip to the given state, broadcast half a second of real time later.
    void SetMelt(bool isMelt);

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;
    void Restart() override;
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Tween FadeTo(engine::Color to);

    bool startWithMelt = false;
    std::int32_t eventChannel = 0;
    bool _nowInTransition = false;
    bool isSaveTreeSaved_ = false;
    engine::Ref<SFXPlayer> sfxPlayer_;
    engine::Tween _colorFade;
};
