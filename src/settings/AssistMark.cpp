/*
 * Sets the group's alpha to 1 or 0 each frame, writing only on a change.
 */
#include "settings/AssistMark.h"

#include "core/GameManager.h"

namespace settings {

void AssistMark::OnFrame() {
    const float alpha = GameManager::AnyAssist() ? 1.0f : 0.0f;
    if (auto* group = mark.Get(); group && group->Alpha() != alpha) group->SetAlpha(alpha);
}

}  // namespace settings
