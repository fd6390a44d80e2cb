#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "testing/TestSupport.h"

TEST(Log, SinksAndFileReceiveEveryLine) {
  testing_support::TempDir dir;
  testing_support::LogCapture capture;
  ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
  engine::Log("first line");
  engine::LogError("broken thing");
  engine::CloseLogFile();
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first line", "broken thing"}));
  EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"), "first line\n[error] broken thing\n");
}
