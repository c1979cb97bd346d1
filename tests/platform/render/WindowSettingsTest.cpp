/*
 * Checks that window settings survive a round trip through JSON and that input of the wrong size,
 * type or shape is repaired.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/WindowSettings.h"

using engine::WindowSettings;

namespace {

TEST(WindowSettings, RoundTripsAndRepairsWhatItReads) {
    const WindowSettings kept{1600, 900, true};
    EXPECT_EQ(WindowSettings::FromJson(kept.ToJson()), kept);
    // A value of the wrong type counts as missing, so "wide", 800.5 and 1 all fall back to the
    // defaults.
    const struct {
        const char* json;
        WindowSettings expected;
    } cases[] = {
        {R"({"width": 100, "height": 50})", {WindowSettings::kMinSide, WindowSettings::kMinSide, false}},
        {R"({"width": "wide", "height": 800.5, "fullscreen": 1})", {}},
        {R"([1, 2])", {}},
        {R"({"height": 1000})", {1280, 1000, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSettings::FromJson(nlohmann::json::parse(c.json)), c.expected) << c.json;
    }
}

}  // namespace
