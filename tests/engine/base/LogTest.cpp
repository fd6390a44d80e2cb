/*
 * Sends lines of different levels through the engine log and compares what reaches the sinks, the
 * log file and standard error. The log is process-wide, so each test closes its file and puts back
 * the level it changed.
 */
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
  // Sinks get the bare text; the level tag is added in the file.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first line", "broken thing"}));
  EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"), "first line\n[error] broken thing\n");
}

TEST(Log, LinesBeforeTheFileOpensReachItFirst) {
  testing_support::TempDir dir;
  engine::KeepLogLinesForFile();
  engine::LogWarning("prefs.json is damaged");
  engine::Log("early detail");
  ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
  engine::Log("after opening");
  engine::CloseLogFile();
  engine::Log("once closed, kept nowhere");
  // Opening the same file again must keep its contents, and must not bring in the line logged
  // while no file was open.
  ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
  engine::CloseLogFile();
  EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"),
            "[warning] prefs.json is damaged\nearly detail\nafter opening\n");
}

TEST(Log, StandardErrorTakesOnlyLinesFromItsLevel) {
  testing_support::TempDir dir;
  ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
  engine::SetStderrLevel(engine::LogLevel::Warning);
  testing::internal::CaptureStderr();
  engine::Log("detail");
  engine::LogWarning("odd");
  engine::LogError("broken");
  std::string terminal = testing::internal::GetCapturedStderr();
  // Back to Info, or later tests would lose their plain lines on standard error.
  engine::SetStderrLevel(engine::LogLevel::Info);
  engine::CloseLogFile();
  EXPECT_EQ(terminal, "[warning] odd\n[error] broken\n");
  EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"), "detail\n[warning] odd\n[error] broken\n");
}
