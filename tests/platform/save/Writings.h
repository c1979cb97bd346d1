#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/save/Writing.h"

namespace savetest {

// Both ways of writing, for suites that must hold in each.
inline const auto kWritings =
    ::testing::Values(engine::save::Writing::Background, engine::save::Writing::Synchronous);

inline std::string WritingName(const ::testing::TestParamInfo<engine::save::Writing>& info) {
    return info.param == engine::save::Writing::Background ? "Background" : "Synchronous";
}

}  // namespace savetest
