/*
 * Checks that the effect settings are read field by field from JSON, with wrongly typed fields and
 * a non-object falling back to the defaults, and that the current settings and the store are
 * separate copies, brought into step by Load.
 */
#include "platform/render/EffectSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/save/SaveStore.h"

using engine::EffectSettings;

namespace {

TEST(EffectSettings, ReadWhatIsStoredAndKeepDefaultsForTheRest) {
    const struct {
        const char* json;
        EffectSettings expected;
    } cases[] = {
        {R"({"reduceFlashing": true, "reduceMotion": true})", {true, true}},
        {R"({"reduceMotion": true})", {false, true}},
        {R"({"reduceFlashing": 1, "reduceMotion": "yes"})", {}},
        {R"([true])", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(EffectSettings::FromJson(nlohmann::json::parse(c.json)), c.expected) << c.json;

    EXPECT_EQ(EffectSettings::Load(), EffectSettings{});  // off when nothing is stored
    EffectSettings::Change({.reduceFlashing = true});
    // Written straight into the store, past Change, so Current keeps its old value until Load
    // reads it again.
    engine::SaveStore::Main().Set(EffectSettings::kStoreKey, nlohmann::ordered_json::parse(R"({"reduceMotion": true})"));
    EXPECT_TRUE(EffectSettings::Current().reduceFlashing);
    EXPECT_EQ(EffectSettings::Load(), (EffectSettings{false, true}));
    EXPECT_EQ(EffectSettings::Current(), (EffectSettings{false, true}));
}

}  // namespace
