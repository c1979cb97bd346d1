#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Class-level state (counters, events, registries) registers how to return to its initial
// value here, so a test or a fresh boot starts clean.
class ResetRegistry {
public:
    // Returns a token so registration can be done from a static initialiser.
    static bool Register(std::string_view owner, std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
