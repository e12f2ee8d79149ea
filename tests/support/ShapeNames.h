// Test names for screen shapes, so a failing case reads "Shapes/CampTest.X/1080x2340" instead
// of the bytes of its parameter.
#pragma once

#include <gtest/gtest.h>

#include <string>  // Required for: the name

#include "engine/core/Geometry.h"

namespace test {

inline std::string shapeName(const testing::TestParamInfo<engine::Size>& shape) {
    return std::to_string(static_cast<int>(shape.param.width)) + "x" +
           std::to_string(static_cast<int>(shape.param.height));
}

}  // namespace test
