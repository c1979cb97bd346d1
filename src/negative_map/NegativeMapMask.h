#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"

namespace engine {
class ReverbZone;
class SceneObject;
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace engine
class BGMChanger;

// Opens and closes the inverted world: a mask grows from a thin vertical line to cover the
// screen while the screen flashes and the music changes, then the normal level is taken out of
// play; closing turns the inverted world upright, shrinks the mask and brings back the normal
// level and the music that played before. One per level.
class NegativeMapMask : public ReusableObject, public IRestartable {
public:
    static constexpr float kSize = 3000;             // the open mask's width and height
    static constexpr float kTransitionSeconds = 2;   // real time, each way
    static constexpr float kOpeningPauseSeconds = 1; // real time
    static constexpr float kFollowSeconds = 3;       // game time between the mask's moves
    static constexpr float kNormalLevelDepth = 10;   // where the normal level waits, off the plane of play
    static constexpr float kFlashValue = 10;
    static constexpr float kFlashSeconds = 1;

    [[nodiscard]] static NegativeMapMask* Instance();
    // True when an opening starts, false when a closing ends.
    static engine::Event<bool>& OnActive();

    engine::Ref<engine::ReverbZone> reverbZone;  // the inverted world's own, on only while it is open
    engine::Ref<BGMChanger> bgmChanger;          // starts the inverted world's music
    engine::Ref<engine::SceneObject> backdrop;   // the inverted sky, shown with the mask

    [[nodiscard]] engine::SpriteMask* SpriteMask() const { return spriteMask_.Get(); }
    // The mask's face, shown only while it grows or shrinks.
    [[nodiscard]] engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer_.Get(); }
    // From the start of an opening to the end of the closing that follows.
    [[nodiscard]] bool IsOn() const { return isOn_; }
    // An opening or a closing is under way.
    [[nodiscard]] bool NowChanged() const { return nowChanged_; }
    // Where the inverted world's first origin has been carried by its turns.
    [[nodiscard]] engine::Transform* DatumPoint() const;
    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }

    // Opens at `center`; an open world closes instead. Ignored during a change.
    void Run(engine::Vector3 center);
    // Open: holds the game still, turns the inverted world upright, then closes.
    void Exit();
    void CloseMap();
    // A restart closes an open world at once, without the upright turn; one that arrives
    // during the opening's last second drops the rest of the opening.
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override { ReusableObject::Reuse(tData); }
    void Sleep() override { ReusableObject::Sleep(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine MoveX();
    void FinishOpening();
    void FinishClosing();
    void SetScale(float width);
    void ShowMask(bool shown);

    engine::Ref<engine::SpriteMask> spriteMask_;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    engine::Ref<engine::SceneObject> datumPoint_;
    std::shared_ptr<engine::AudioClip> originBGM_;
    engine::Tween scaleTween_;
    bool isOn_ = false;
    bool nowChanged_ = false;
    bool closing_ = false;
    bool isSaveTreeSaved_ = false;
};
