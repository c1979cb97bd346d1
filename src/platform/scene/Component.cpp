/*
 * Switches a component between enabled, resting and destroyed, and runs routines in its name.
 * Enabling and resting go through detail::Lifecycle, destruction is only queued in the world's
 * list, and routines belong to the shared scheduler with this component as their owner.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace engine {

Component::Component() = default;

Component::~Component() { liveness::Release(id_); }

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    detail::Lifecycle::Sync(*this);
}

void Component::SetResting(bool resting) {
    // MayRest is asked only on the way into rest; waking is not refused.
    if (resting_ == resting || (resting && !MayRest())) return;
    detail::Lifecycle::SetResting(*this, resting);
    if (resting) {
        restingSince_ = Time::Now();
        if (enableHooked_) OnRestBegin();
    } else if (enableHooked_) {
        // Passes the length of the rest: begun at 12.0 and ended at 15.5, it is 3.5. The start is
        // recorded even when OnRestBegin is not called.
        OnRestEnd(static_cast<float>(Time::Now() - restingSince_));
    }
}

bool Component::IsRunning() const {
    return enabled_ && created_ && !destroyed_ && object_ && object_->IsActiveInTree();
}

void Component::Destroy() {
    if (destroyPending_ || destroyed_) return;
    // Keeps a second call from queuing the component twice.
    destroyPending_ = true;
    detail::World().componentsToDestroy.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines.
    if (!object_ || !object_->IsActiveInTree() || destroyed_) {
        Log::Warning("A routine cannot start on \"" + (object_ ? object_->Name() : std::string("?")) +
                     "\": the object is inactive");
        return {};
    }
    return RoutineScheduler::Get().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAllOf(*this); }

}  // namespace engine
