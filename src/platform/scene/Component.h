#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/runtime/Routine.h"
#include "platform/scene/Liveness.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

namespace detail {
struct Lifecycle;

// The hooks the frame loop calls in its passes, as bits of a component's pass-hook set.
enum class PassHook : std::uint8_t { PhysicsStep, Frame, LateFrame, Count };
constexpr std::uint8_t Bit(PassHook hook) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook)); }
}  // namespace detail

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

    // Rest: a component whose frame work only shows, or can be worked out again, lets its frame
    // and late-frame hooks stop while nothing near it can see or touch it. It stays running
    // otherwise: triggers, routines and physics-step hooks go on. One that may rest shows and
    // acts within kRestReach of where its object was placed, and its object stays there.
    static constexpr float kRestReach = 24;
    [[nodiscard]] virtual bool MayRest() const { return false; }
    // Ignored unless MayRest. Waking a running component tells it the game time it missed.
    void SetResting(bool resting);
    [[nodiscard]] bool IsResting() const { return resting_; }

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
    // Going to rest while running, and back, having run (without its frame hooks) for
    // `seconds` of game time.
    virtual void OnRestBegin() {}
    virtual void OnRestEnd(float /*seconds*/) {}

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

    // The pass hooks T overrides, read from its type when it is attached: a hook counts as
    // absent only where T's name for it is still this class's own. Naming an override that T
    // or a base between keeps protected or private fails here, which also means "overridden".
    template <typename T>
    static constexpr bool kKeepsPhysicsStep =
        requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>; };
    template <typename T>
    static constexpr bool kKeepsFrame =
        requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; };
    template <typename T>
    static constexpr bool kKeepsLateFrame =
        requires { requires std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>; };
    template <typename T>
    static constexpr std::uint8_t PassHooksOf() {
        using detail::Bit;
        using detail::PassHook;
        return static_cast<std::uint8_t>((kKeepsPhysicsStep<T> ? 0 : Bit(PassHook::PhysicsStep)) |
                                         (kKeepsFrame<T> ? 0 : Bit(PassHook::Frame)) |
                                         (kKeepsLateFrame<T> ? 0 : Bit(PassHook::LateFrame)));
    }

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
    bool resting_ = false;
    double restingSince_ = 0;  // game time it began resting, or was enabled while resting
    std::uint8_t passHooks_ = 0;  // PassHook bits; it sits in those passes' lists while enable-hooked
    int liveRoutines_ = 0;
    std::uint64_t sequence_ = 0;  // creation order, never reused in a run
};

}  // namespace engine
