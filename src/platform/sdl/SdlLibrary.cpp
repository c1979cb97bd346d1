/*
 * Loads SDL at run time and fills a table of function pointers that the rest of the engine calls
 * through. Open does the work once and remembers the outcome in a static Loaded; Calls returns the
 * same table without opening anything.
 */
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"

namespace engine::sdl {
namespace {

// The name of SDL 2's runtime library on every Linux distribution.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

enum class State { Unopened, Open, Missing };

struct Loaded {
    State state = State::Unopened;
    Library calls;
};

Loaded& Instance() {
    static Loaded loaded;
    return loaded;
}

// Every call or none: a library too old for one of them is treated as missing.
bool Resolve(void* handle, Library& calls, std::string& missing) {
    bool all = true;
// Looks up each listed name with its SDL_ prefix and casts it to the member's type. The loop-free
// expansion carries on after a failure, so missing ends up with the last absent name.
#define WISPRUN_SDL_RESOLVE(name)                                                                 \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(handle, "SDL_" #name));            \
    if (!calls.name) {                                                                            \
        missing = "SDL_" #name;                                                                   \
        all = false;                                                                              \
    }
    WISPRUN_SDL_FUNCTIONS(WISPRUN_SDL_RESOLVE)
#undef WISPRUN_SDL_RESOLVE
    return all;
}

}  // namespace

bool Open() {
    Loaded& loaded = Instance();
    if (loaded.state != State::Unopened) return loaded.state == State::Open;
    // Set ahead of the attempt, so each early return leaves it and later calls fail at once
    // without retrying.
    loaded.state = State::Missing;
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* reason = dlerror();
        Log::Error(std::string("SDL cannot be opened (") + (reason ? reason : kLibraryName) +
                   "): no window, keyboard or controller; install libsdl2-2.0-0");
        return false;
    }
    std::string missing;
    if (!Resolve(handle, loaded.calls, missing)) {
        Log::Error("SDL is too old: it lacks " + missing + "; no window, keyboard or controller");
        // Drops the pointers already resolved, so a failed Open leaves the table all null.
        loaded.calls = {};
        return false;
    }
    loaded.state = State::Open;
    return true;
}

const Library& Calls() { return Instance().calls; }

}  // namespace engine::sdl
