#pragma once

#include <limits>

#include "core/TempSingleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class UiRect;
}  // namespace engine::ui
namespace stage {
class ClearZoneKey;
}

namespace UI {

// The mark on the in-game display that points the way to the nearest key not yet taken. It
// shows only while that key is near the heroine, off screen and not inside a hide zone; it sits
// where the key is on screen, pulled in from the edges, turns from her toward the key, and
// fades as the key gets farther. The search runs every tenth frame; the mark follows the key's
// place on screen every frame.
class KeySeekerUI : public TempSingleton<KeySeekerUI> {
public:
    // Of the last search, in square units (not the distance itself).
    [[nodiscard]] float DistanceToNearestKey() const { return _distanceToNearestKey; }
    [[nodiscard]] stage::ClearZoneKey* NearestKey() const;
    // The interface canvas on this object; found on creation.
    [[nodiscard]] engine::ui::Canvas* Canvas() const;

    // The mark's group: its alpha shows or hides the mark.
    engine::Ref<engine::ui::CanvasGroup> keySeekerMark;
    // Largest squared distance at which the mark shows (about 14.1 units).
    float visibleThreshold = 200;

    // Fractions of the screen kept clear at its edges, across and up.
    static constexpr float kEdgeX = 0.05f;
    static constexpr float kEdgeY = 0.08f;
    // Pixels at least between the mark and the screen's edge or the touch controls under it.
    static constexpr float kEdgeGap = 8;

    // The nearest key of the level's active keys from the heroine (the first of equals), or
    // null; with no heroine, null and nothing changes.
    stage::ClearZoneKey* FindNearestKey();
    // Shows, places and turns the mark, or hides it.
    void UpdateSeekerVisible();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetMarkAlpha(float alpha);
    // The key's place on screen, kept clear of the edges and of the touch controls.
    void PlaceMark(const stage::ClearZoneKey& key);
    // How high the touch controls reach, in pixels; 0 while they are not shown.
    [[nodiscard]] static float ControlsReach();

    float _distanceToNearestKey = std::numeric_limits<float>::max();
    engine::Ref<stage::ClearZoneKey> _nearestKey;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Vector3 _diffFromPlayer;
    engine::Ref<engine::ui::UiRect> _keySeekerTransform;
};

}  // namespace UI
