#pragma once

#include <cstddef>

#include "platform/runtime/Routine.h"
#include "platform/scene/Liveness.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

namespace detail {
struct Lifecycle;
}

// Behaviour attached to a scene object. The engine alone calls the hooks; a derived hook calls
// its base first. Hooks of one kind run in creation order.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] SceneObject& Object() const { return *object_; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] LiveId Identity() const { return id_; }

    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, created and not destroyed.
    [[nodiscard]] bool IsRunning() const;

    // Destroys this component at the end of the frame.
    void Destroy();

    // The routine's first step runs inside this call. Routines die with the object's
    // deactivation or destruction. A routine started on an inactive object is not run.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Fed by the physics and render layers.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend struct detail::Lifecycle;
    friend class SceneObject;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    LiveId id_;
    bool enabled_ = true;
    bool created_ = false;
    bool enableHooked_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool constructing_ = false;
    bool queuedForFirstFrame_ = false;
    int liveRoutines_ = 0;
    std::size_t order_ = 0;  // place in the engine's creation-ordered list
};

}  // namespace engine
