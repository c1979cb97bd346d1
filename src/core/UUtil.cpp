#include "core/UUtil.h"

#include "platform/core/DebugLines.h"
#include "platform/core/Random.h"

void UUtil::DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color) {
    engine::DebugLines::Add(start, end, color);
}

void UUtil::DrawRay(engine::Vector3 origin, engine::Vector3 direction, float length, engine::Color color) {
    engine::DebugLines::Add(origin, origin + direction * length, color);
}

void UUtil::Wait(int frame, Callback callback) { Instance()->StartRoutine(WaitCor(frame, std::move(callback))); }

engine::Routine UUtil::WaitCor(int frame, Callback callback) {
    for (int i = 0; i < frame; ++i) co_await engine::NextFrame{};
    if (callback) callback();
}

void UUtil::WaitTime(float sec, Callback callback, bool ignoreTimeScale) {
    Instance()->StartRoutine(WaitTimeCor(sec, std::move(callback), ignoreTimeScale));
}

engine::Routine UUtil::WaitTimeCor(float sec, Callback callback, bool ignoreTimeScale) {
    // The engine's timed waits count on the clock itself: a sum of frame lengths would drift.
    if (sec > 0) {
        if (ignoreTimeScale) {
            co_await engine::RealSeconds(sec);
        } else {
            co_await engine::Seconds(sec);
        }
    }
    if (callback) callback();
}

engine::Vector3 UUtil::GetRandomVector3(float min, float max) {
    const float x = engine::Random::Range(min, max);
    const float y = engine::Random::Range(min, max);
    const float z = engine::Random::Range(min, max);
    return {x, y, z};
}

engine::Vector3 UUtil::GetRandomVector3FixedY(float min, float max, float y) {
    const float x = engine::Random::Range(min, max);
    const float z = engine::Random::Range(min, max);
    return {x, y, z};
}
