/*
 * Runs a button that raises a block and lets it sink again. A touch starts the Press routine,
 * which makes the block solid, plays the rise tween, waits for it, lowers the block step by step
 * and ends in Restart. The tween and the sinking loop both write the pivot's local scale, so they
 * must follow one another. The object is registered with the stage manager from Reuse until Sleep
 * or destruction, so that a stage restart reaches it.
 */
#include "objects/ExpandedBlock.h"

#include "core/CachePool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "sound/SFXPlayer.h"
#include "stage/StageManager.h"

namespace {
constexpr engine::Vector3 kButtonPressed{1, 0.5f, 1};
}  // namespace

engine::BoxCollider* ExpandedBlock::BlockCollider() const {
    engine::SceneObject* body = blockBody.Get();
    return body ? body->Find<engine::BoxCollider>() : nullptr;
}

// Layer and trigger flag change together, so the block's collision always matches its layer.
// Without a body nothing happens.
void ExpandedBlock::SetBlockSolid(bool solid) {
    engine::SceneObject* body = blockBody.Get();
    if (!body) return;
    body->SetLayer(engine::Layers::IndexOf(solid ? CachePool::LayerName_Default : CachePool::LayerName_TransparentFX));
    if (engine::BoxCollider* box = BlockCollider()) box->SetTrigger(!solid);
}

void ExpandedBlock::Restart() {
    isOn_ = false;
    if (engine::SceneObject* button = buttonPivot.Get()) button->GetTransform().SetLocalScale({1, 1, 1});
    if (engine::SpriteRenderer* sprite = buttonSprr.Get()) sprite->SetColor(normalColor);
    // Height 1 is the resting thickness; the width is already the full one, so a press changes
    // only the height.
    if (engine::SceneObject* pivot = blockPivot.Get()) pivot->GetTransform().SetLocalScale({maxSize.x, 1, 1});
    SetBlockSolid(false);
}

void ExpandedBlock::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    Restart();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void ExpandedBlock::Sleep() {
    ReusableObject::Sleep();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

// The manager may outlive this object within the frame; it must not restart a freed one.
void ExpandedBlock::OnDestroy() {
    ReusableObject::OnDestroy();
    // The tween is kept alive after it finishes, so it has to be dropped explicitly with the
    // object.
    _blockUpTween.Discard();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

void ExpandedBlock::SetOptionValue(const stage::OptionValue& optionValue) {
    ReusableObject::SetOptionValue(optionValue);
    duration = static_cast<float>(optionValue.intOption);
    maxSize = {optionValue.vectorOption2.x, optionValue.vectorOption2.y};
    engine::SceneObject* pivot = blockPivot.Get();
    if (!pivot) return;
    engine::Transform& t = pivot->GetTransform();
    t.SetLocalScale({maxSize.x, 1, 1});
    t.SetLocalPosition(optionValue.vectorOption1);
    t.SetRotation(engine::Quaternion::Euler(0, 0, optionValue.floatOption1));
    // A kept tween would replay the ends it was created with. For maxSize (3, 5) it now runs from
    // (3, 1, 1), the scale just set above, to (3, 5, 1).
    if (_blockUpTween.IsAlive()) {
        _blockUpTween.SetFrom(t.LocalScale());
        _blockUpTween.SetTo(engine::Vector3{maxSize.x, maxSize.y, 1});
    }
}

stage::OptionValue ExpandedBlock::GetOptionValue() const {
    stage::OptionValue value;
    // The option holds whole seconds: a duration of 2.7 is returned as 2.
    value.intOption = static_cast<std::int32_t>(duration);
    value.floatOption2 = 0;
    value.vectorOption2 = {maxSize.x, maxSize.y, 0};
    value.boolOption = false;
    if (const engine::SceneObject* pivot = blockPivot.Get()) {
        const engine::Transform& t = pivot->GetTransform();
        value.floatOption1 = t.Rotation().EulerAngles().z;
        value.vectorOption1 = t.LocalPosition();
    }
    return value;
}

void ExpandedBlock::OnTriggerEnter(engine::Collider&) {
    // isOn_ stays true until Restart, so touches during a press are ignored. Run itself makes no
    // such check.
    if (isOn_) return;
    Run();
}

void ExpandedBlock::Run() { StartRoutine(Press()); }

engine::Routine ExpandedBlock::Press() {
    isOn_ = true;
    SetBlockSolid(true);
    if (engine::SceneObject* button = buttonPivot.Get()) button->GetTransform().SetLocalScale(kButtonPressed);
    if (engine::SpriteRenderer* sprite = buttonSprr.Get()) sprite->SetColor(pressedColor);
    if (engine::SceneObject* vfx = pressVfx.Get()) vfx->Activate();
    engine::SceneObject* pivot = blockPivot.Get();
    if (pivot) {
        engine::Transform& t = pivot->GetTransform();
        // The first press creates the tween; later ones replay it, which works because
        // KeepWhenDone leaves it alive.
        if (_blockUpTween.IsAlive()) {
            _blockUpTween.Replay();
        } else {
            _blockUpTween = engine::Tweens::Scale(t, {maxSize.x, maxSize.y, 1}, kRiseSeconds)
                                .WithEase(engine::Ease::QuarticIn)
                                .KeepWhenDone();
        }
    }
    if (SFXPlayer* sounds = buttonSfx.Get()) sounds->PlayByIndex(0);
    // Waits as long as the rise takes, so the height read below is the raised one.
    co_await engine::Seconds(kRiseSeconds);
    // A duration of 0 skips the sinking, and with it a division by zero, and goes straight to
    // rest.
    if (pivot && duration > 0) {
        engine::Transform& t = pivot->GetTransform();
        const float stepSeconds = engine::Time::StepSeconds();
        // Worked out once from the raised height, so the block sinks at an even rate. A duration
        // of 2 with steps of 0.02 s gives about 100 steps.
        const engine::Vector3 step{0, stepSeconds * (t.LocalScale().y + 1) / duration, 0};
        for (float f = 0; f < duration; f += stepSeconds) {
            co_await engine::kNextPhysicsStep;
            t.SetLocalScale(t.LocalScale() - step);
        }
    }
    Restart();
}
