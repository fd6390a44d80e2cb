#pragma once
// The streams .NET wrote for these tests, and the assembly their classes came from.
#include <string>

#include "testing/TestSupport.h"

namespace nrbf_test {

inline const std::string PROGRAM = "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline std::string Fixture(const std::string& name) {
  return testing_support::ReadFile(testing_support::FixtureDir() / "nrbf" / name);
}

}  // namespace nrbf_test
