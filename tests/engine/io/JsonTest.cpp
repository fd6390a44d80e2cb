/*
 * Checks engine::ParseJson: good text gives a value to read, bad text gives no value and a log
 * line naming the source and the position. The later tests feed it extreme input and check that
 * the log stays at one short, printable line.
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
  // Lines and columns count from 1. In the first case the stray bracket follows two spaces, "b", a
  // colon and a space, hence column 8. Text that ends early is reported one past its end: "[1, 2"
  // has five characters, so column 6.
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

namespace {

// A depth of 3 gives [[[]]], which is valid JSON, so depth is the one thing that can get it
// refused.
std::string NestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Nothing read from outside may end the game: a number past the range of a
// double, nesting that would overflow the stack when the tree is copied or
// freed, a hostile token quoted in the message.
TEST(Json, HostileTextGivesOneBoundedLineAndNoValue) {
  const std::pair<std::string, const char*> hostile[] = {
      {R"({"timeout": 1e400})", "number overflow"},
      {NestedLists(100000), "nested deeper than 64"},
      {"{\"a\": " + std::string(10000, 'x') + "}", "not valid JSON"},
      {"{\"a\": \"\x01\x02\"}", "not valid JSON"},
  };
  for (const auto& [text, says] : hostile) {
    testing_support::LogCapture log;
    EXPECT_FALSE(engine::ParseJson(text, "services.json")) << text.substr(0, 40);
    // An ASSERT, because the checks below call front(), which needs a line to exist.
    ASSERT_EQ(log.lines().size(), 1u) << text.substr(0, 40);
    EXPECT_TRUE(log.Contains(says)) << log.lines().front();
    EXPECT_LT(log.lines().front().size(), 400u) << "a hostile token is quoted short";
    EXPECT_EQ(log.lines().front().find('\x01'), std::string::npos) << "and unprintable bytes escaped";
  }
  // Nesting of exactly the maximum must still parse, so the limit is inclusive.
  EXPECT_TRUE(engine::ParseJson(NestedLists(engine::MAX_JSON_NESTING), "deep but allowed"));
}

}  // namespace
