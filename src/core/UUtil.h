#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/runtime/Routine.h"

// A persistent component with class-level utilities. Waits run as routines hosted by the one
// UUtil component, so they survive scene changes; they cannot be cancelled.
class UUtil : public Singleton<UUtil> {
public:
    using Callback = std::function<void()>;

    // The shared waits the game reuses instead of making new ones.
    static constexpr engine::NextPhysicsStep WaitForFixedUpdate{};
    static constexpr engine::EndOfFrame WaitForEndOfFrame{};

    template <typename V>
    static void print(const V& value) {
        engine::Log::Info(ToText(value));
    }
    template <typename V>
    static void Warning(const V& value) {
        engine::Log::Warning(ToText(value));
    }
    template <typename V>
    static void Error(const V& value) {
        engine::Log::Error(ToText(value));
    }

    // Debug lines show only in development views.
    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color);
    static void DrawRay(engine::Vector3 origin, engine::Vector3 direction, float length, engine::Color color);

    // Calls back after `frame` frames; at once when frame <= 0.
    static void Wait(int frame, Callback callback);
    static engine::Routine WaitCor(int frame, Callback callback);
    // Calls back after `sec` seconds of game time (or real time); at once when sec <= 0.
    static void WaitTime(float sec, Callback callback, bool ignoreTimeScale);
    static engine::Routine WaitTimeCor(float sec, Callback callback, bool ignoreTimeScale);

    static engine::Vector3 GetRandomVector3(float min, float max);
    static engine::Vector3 GetRandomVector3FixedY(float min, float max, float y);

private:
    template <typename V>
    static std::string ToText(const V& value) {
        if constexpr (std::is_convertible_v<V, std::string>) {
            return std::string(value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};
