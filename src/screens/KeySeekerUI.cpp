/*
 * Drives the on-screen mark toward the nearest active key. OnFrame hides the mark when no keys are
 * active; otherwise, on frames whose count divides by kSearchEvery, it runs FindNearestKey, and
 * then it calls UpdateSeekerVisible. The search leaves its key, squared distance and offset in
 * members, and the frames between searches reuse them, so the fade and the angle move in steps
 * while PlaceMark projects the key afresh. The mark is hidden through its group's alpha alone.
 */
#include "screens/KeySeekerUI.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraSet.h"
#include "platform/camera/Camera.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"
#include "player/MobileInputUI.h"
#include "player/PlayerCharacter.h"
#include "stage/ClearZoneKey.h"
#include "stage/KeySeekerHideZone.h"

namespace UI {
namespace {

constexpr long long kSearchEvery = 10;  // frames

// Top edge of a control in pixels, or 0 when it is unset, not running or has no rect, so that it
// drops out of the max in ControlsReach.
template <typename T>
float TopOf(const engine::Ref<T>& control) {
    const T* c = control.Get();
    const auto* rect = c && c->IsRunning() ? c->Object().template Find<engine::ui::UiRect>() : nullptr;
    return rect ? rect->ScreenArea().Max().y : 0.0f;
}

}  // namespace

stage::ClearZoneKey* KeySeekerUI::NearestKey() const { return _nearestKey.Get(); }

engine::ui::Canvas* KeySeekerUI::Canvas() const { return _canvas.Get(); }

void KeySeekerUI::OnCreate() {
    TempSingleton::OnCreate();
    _canvas = engine::Ref<engine::ui::Canvas>(Object().Find<engine::ui::Canvas>());
    if (engine::ui::CanvasGroup* mark = keySeekerMark.Get()) {
        _keySeekerTransform = engine::Ref<engine::ui::UiRect>(mark->Object().Find<engine::ui::UiRect>());
    }
    SetMarkAlpha(0);
}

void KeySeekerUI::OnFrame() {
    if (stage::ClearZoneKey::ActiveKeyCount() <= 0) {
        SetMarkAlpha(0);
        return;
    }
    if (engine::Time::FrameCount() % kSearchEvery == 0) _nearestKey = engine::Ref<stage::ClearZoneKey>(FindNearestKey());
    UpdateSeekerVisible();
}

// Compares squared lengths, which order the same as distances and need no root. Besides returning
// the key, it stores the offset and squared distance that UpdateSeekerVisible uses. With an empty
// list the distance becomes the float maximum and index 0 fails the size check, giving null.
stage::ClearZoneKey* KeySeekerUI::FindNearestKey() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return nullptr;
    const engine::Vector3 from = character->GetTransform().Position();
    const auto& keys = stage::ClearZoneKey::ActiveKeys();
    float best = std::numeric_limits<float>::max();
    std::size_t index = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const stage::ClearZoneKey* key = keys[i].Get();
        if (!key) continue;
        const engine::Vector3 diff = key->GetTransform().Position() - from;
        const float d = diff.SqrLength();
        // Strictly nearer: of keys equally near, the earlier stays.
        if (d < best) {
            best = d;
            index = i;
            _diffFromPlayer = diff;
        }
    }
    _distanceToNearestKey = best;
    return index < keys.size() ? keys[index].Get() : nullptr;
}

void KeySeekerUI::UpdateSeekerVisible() {
    const stage::ClearZoneKey* key = _nearestKey.Get();
    if (!key || !key->Object().IsActiveInTree() || key->NowVisible() || _distanceToNearestKey > visibleThreshold ||
        stage::KeySeekerHideZone::NowTriggeredEnter()) {
        SetMarkAlpha(0);
        return;
    }
    // Fades by squared distance: with the threshold at 200, a key 10 units away has 100 / 200 and
    // shows at alpha 0.5, one 5 units away at 0.875.
    SetMarkAlpha(1 - std::clamp(_distanceToNearestKey / visibleThreshold, 0.0f, 1.0f));

    engine::ui::UiRect* mark = _keySeekerTransform.Get();
    if (!mark) return;
    // The signed angle from up to the way to the key, counter-clockwise positive: the mark's up
    // side points from her toward the key.
    const float degrees = std::atan2(-_diffFromPlayer.x, _diffFromPlayer.y) * engine::kRadToDeg;
    // A key straight to her right has offset (1, 0); atan2(-1, 0) gives -90 degrees, a quarter
    // turn clockwise.
    mark->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, degrees));
    PlaceMark(*key);
}

void KeySeekerUI::PlaceMark(const stage::ClearZoneKey& key) {
    const CameraSystem::CameraSet* rig = CameraSystem::CameraSet::Instance();
    const engine::Camera* camera = rig ? rig->mainCam.Get() : nullptr;
    engine::ui::UiRect* mark = _keySeekerTransform.Get();
    if (!camera || !mark) return;
    const engine::Vector2 screen = engine::ui::Screen::Size();
    const engine::Vector3 pixel = camera->ProjectToScreen(key.GetTransform().Position(), screen);
    // The whole mark stays on screen, a little in, where the edge fraction is narrower than it.
    const engine::Vector2 half = mark->ScreenArea().size * 0.5f + engine::Vector2{kEdgeGap, kEdgeGap};
    const float left = std::max(kEdgeX * screen.x, half.x);
    float bottom = std::max(kEdgeY * screen.y, half.y);
    // Controls reaching 300 pixels and a half height of 40, gap included, keep the mark's middle
    // at 340 or above.
    if (const float reach = ControlsReach(); reach > 0) bottom = std::max(bottom, reach + half.y);
    // std::clamp needs a low bound no greater than its high one; on a very small screen the max
    // collapses the range to a single point.
    const float right = std::max(left, screen.x - left);
    const float top = std::max(bottom, screen.y - std::max(kEdgeY * screen.y, half.y));
    mark->SetScreenPosition({std::clamp(pixel.x, left, right), std::clamp(pixel.y, bottom, top)});
}

float KeySeekerUI::ControlsReach() {
    const MobileInputUI* controls = MobileInputUI::Instance();
    if (!controls || !MobileInputUI::TouchSeen()) return 0;
    return std::max(TopOf(controls->jumpButton), TopOf(controls->slowButton));
}

void KeySeekerUI::SetMarkAlpha(float alpha) {
    if (engine::ui::CanvasGroup* mark = keySeekerMark.Get()) mark->SetAlpha(alpha);
}

}  // namespace UI
