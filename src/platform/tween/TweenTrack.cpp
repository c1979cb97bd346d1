/*
 * Holds the type-specific half of a tween: CaptureStart fixes the two end values when the tween
 * starts, then ApplyProgress writes a value between them through the track's setter. Both dispatch
 * on the variant with std::visit, and a track still holding std::monostate is left alone.
 */
#include "platform/tween/TweenTrack.h"

#include <type_traits>

namespace engine::detail {
namespace {

template <typename T>
T Combine(T from, T offset) {
    return from + offset;
}
Quaternion Combine(Quaternion from, Quaternion offset) { return from * offset; }

template <typename T>
T Interpolate(T from, T to, float e) {
    return from + (to - from) * e;
}
Quaternion Interpolate(Quaternion from, Quaternion to, float e) { return Quaternion::Slerp(from, to, e); }

}  // namespace

// An offset is worked into `to` itself, so a second call with `offset` set would add the start
// again. For alpha, a start of 0.25 and an offset of 0.5 leave 0.75 in `to`.
void CaptureStart(TweenTrack& track, bool fromGiven, bool offset) {
    std::visit(
        [&](auto& t) {
            using Track = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<Track, std::monostate>) {
                return;
            } else if constexpr (std::is_same_v<Track, AlphaTrack>) {
                if (!fromGiven) t.from = t.get().a;
                if (offset) t.to += t.from;
            } else if constexpr (std::is_same_v<Track, SpinTrack>) {
                if (!fromGiven) t.from = t.get();
            } else {
                if (!fromGiven) t.from = t.get();
                if (offset) t.to = Combine(t.from, t.to);
            }
        },
        track);
}

void ApplyProgress(const TweenTrack& track, float e) {
    std::visit(
        [e](const auto& t) {
            using Track = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<Track, std::monostate>) {
                return;
            } else if constexpr (std::is_same_v<Track, AlphaTrack>) {
                Color c = t.get();
                c.a = math::Lerp(t.from, t.to, e);
                t.set(c);
            } else if constexpr (std::is_same_v<Track, SpinTrack>) {
                // The angles are scaled before they become a quaternion, so 720 degrees at e = 0.5
                // means 360, not half of no turn.
                t.set(t.from * Quaternion::Euler(t.degrees * e));
            } else {
                t.set(Interpolate(t.from, t.to, e));
            }
        },
        track);
}

}  // namespace engine::detail
