#pragma once

namespace engine::save {

// How saves reach the file: on a writer thread, or on the game thread in builds without threads.
enum class Writing { Background, Synchronous };

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr Writing kDefaultWriting = Writing::Synchronous;
#else
inline constexpr Writing kDefaultWriting = Writing::Background;
#endif

}  // namespace engine::save
