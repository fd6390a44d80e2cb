/*
 * Checks that JSON text parses into values and that errors are logged with source name, line and
 * column.
 */
#include "engine/io/Json.h"

#include <gtest/gtest.h>

#include "testing/TestSupport.h"

namespace {

TEST(Json, ParsesValues) {
  auto value = engine::ParseJson(R"({"serverTimeStamp": 1700000000, "list": [1, "a"]})", "answer");
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["serverTimeStamp"].get<long long>(), 1700000000);
  EXPECT_EQ((*value)["list"][1], "a");
}

TEST(Json, ErrorsNameTheSourceLineAndColumn) {
  // Lines and columns count from 1. The bracket is the eighth character of its line, and for the
  // five characters of "[1, 2" the error lies one past the end, at column 6.
  const std::pair<const char*, const char*> bad[] = {
      {"{\n  \"a\": 1,\n  \"b\": ]\n}", "line 3, column 8"},
      {"[1, 2", "line 1, column 6"},
      {"", "line 1, column 1"},
      {"{} extra", "line 1, column 4"},
  };
  for (auto [text, where] : bad) {
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::ParseJson(text, "Popup.json")) << text;
    EXPECT_TRUE(log.Contains("Popup.json")) << text;
    EXPECT_TRUE(log.Contains(where)) << text << " logged " << (log.lines().empty() ? "" : log.lines().back());
  }
}

}  // namespace
