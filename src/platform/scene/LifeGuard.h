#pragma once

#include "platform/scene/Liveness.h"

namespace engine {

// What a callback carries to learn whether the owner it will call back into still lives.
// Copying and checking it touch no heap: it is an identity read against the liveness table.
class LifeToken {
public:
    LifeToken() = default;  // never alive
    explicit LifeToken(LiveId id) : id_(id) {}

    [[nodiscard]] bool IsAlive() const { return liveness::IsAlive(id_); }
    explicit operator bool() const { return IsAlive(); }

private:
    LiveId id_{};
};

// Held by an owner that is no scene object or component (those have Ref) and hands out
// callbacks that may run after it is gone: its tokens read dead once it is destroyed.
class LifeGuard {
public:
    LifeGuard() : id_(liveness::Acquire()) {}
    ~LifeGuard() { liveness::Release(id_); }
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;

    [[nodiscard]] LifeToken Token() const { return LifeToken(id_); }

private:
    LiveId id_;
};

}  // namespace engine
