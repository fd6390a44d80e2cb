/*
 * Sends lines through the engine's logging functions and compares what reaches an in-memory
 * capture, standard error and the log file. The log is shared by the whole process, so the tests
 * close the file they opened and undo a changed setting. They read a file back after CloseLogFile,
 * when its content is final.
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
  // The capture receives the bare text; the "[error] " prefix is added on the way to the file.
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
  // Reopening the same path must keep the three lines already there, and must not bring in the
  // line logged while no file was open.
  ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
  engine::CloseLogFile();
  EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"),
            "[warning] prefs.json is damaged\nearly detail\nafter opening\n");
}

TEST(Log, StandardErrorTakesOnlyLinesFromItsLevel) {
  testing_support::TempDir dir;
  ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
  // The level is inclusive: Warning lets warnings and errors through to the terminal, while the
  // file still takes "detail".
  engine::SetStderrLevel(engine::LogLevel::Warning);
  testing::internal::CaptureStderr();
  engine::Log("detail");
  engine::LogWarning("odd");
  engine::LogError("broken");
  std::string terminal = testing::internal::GetCapturedStderr();
  // The level would outlast this test, so it goes back to Info.
  engine::SetStderrLevel(engine::LogLevel::Info);
  engine::CloseLogFile();
  EXPECT_EQ(terminal, "[warning] odd\n[error] broken\n");
  EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"), "detail\n[warning] odd\n[error] broken\n");
}

TEST(Log, AnOverlongLineIsCutOnAWholeCharacter) {
  struct Case {
    std::string message;
    std::string kept;
    std::size_t left;
  };
  // One byte short of the limit, so "x" still fits and "xy" leaves 1 byte over. "é" needs two
  // bytes and is dropped whole, which makes 2 + 50,000,000 bytes left out. The limit counts the
  // message alone, not the prefix or the closing note.
  const std::string fill(engine::MAX_LOG_LINE_BYTES - 1, 'u');
  const Case cases[] = {
      {fill + "x", fill + "x", 0},
      {fill + "xy", fill + "x", 1},
      // "é" is two bytes: cutting between them would leave half a character.
      {fill + "\xC3\xA9" + std::string(50'000'000, 'z'), fill, 50'000'002},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
    engine::LogWarning(c.message);
    engine::CloseLogFile();
    const std::string note = c.left == 0 ? "" : " [" + std::to_string(c.left) + " more bytes not logged]";
    EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"), "[warning] " + c.kept + note + "\n") << c.left;
  }
}

TEST(Log, BytesATerminalWouldActOnAreWrittenAsEscapes) {
  struct Case {
    std::string message;
    std::string written;
  };
  // Control characters and bytes that are not valid UTF-8 become \xNN, one escape per byte; tab
  // and well-formed characters pass. Escaping \r and \n keeps a message on one line. C2 9B encodes
  // a C1 control, while C2 A0 lies just past that range and is kept. The "\x9b" literal is split
  // because a hex escape would otherwise swallow the "31" after it.
  const Case cases[] = {
      {"clear \x1b[2J screen", "clear \\x1b[2J screen"},
      {"two\r\n[error] forged", "two\\x0d\\x0a[error] forged"},
      {"bell \x07 delete \x7f", "bell \\x07 delete \\x7f"},
      {"C1 \xc2\x9b"
       "31m",
       "C1 \\xc2\\x9b31m"},
      {"not UTF-8 \xff\xc3 (", "not UTF-8 \\xff\\xc3 ("},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"kept: tab\t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x99\x82 \xc2\xa0",
       "kept: tab\t\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x99\x82 \xc2\xa0"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::OpenLogFile(dir / "log.txt"));
    engine::Log(c.message);
    engine::CloseLogFile();
    EXPECT_EQ(testing_support::ReadFile(dir / "log.txt"), c.written + "\n") << c.written;
  }
}
