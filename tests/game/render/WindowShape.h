#pragma once
// A window size the game is tried at, named for test names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace render_test {

struct WindowShape {
  const char* name;
  int width;
  int height;
};

// Test names and messages show the shape, not its bytes.
inline void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }
inline std::string ShapeName(const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; }

}  // namespace render_test
