#pragma once

#include <string>

#include "platform/app/CommandLine.h"

namespace settings {

// The assists of one run as --assist and an input script's assist line name them.
struct RunAssists {
    // Turns on what `options` asks for (--assist), keeping the rest.
    static void Add(const engine::LaunchOptions& options);
    // Puts exactly the assists of a played script's assist line in force: what it leaves out is
    // off, so the replay runs as it was recorded.
    static void Replace(const engine::LaunchOptions& options);
    // "speed=70,air-jump,safe-ground" for the assists in force; empty for none.
    [[nodiscard]] static std::string InForce();
};

}  // namespace settings
