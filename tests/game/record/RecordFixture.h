#pragma once
// A data folder of its own, a fixed clock and a fresh process-wide record
// for each test of the player record and its file.
#include <gtest/gtest.h>

#include "engine/nrbf/DateTime.h"
#include "engine/platform/Application.h"
#include "game/record/UserData.h"
#include "testing/TestSupport.h"

class RecordFixture : public ::testing::Test {
 protected:
  // A Monday, 10:00 UTC.
  static inline const engine::DateTime START =
      engine::DateTime::FromCivil(2024, 3, 11, 10, 0, 0, engine::DateTimeKind::Utc);

  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir.path());
    engine::DateTime::FixClock(START, 0);
    UserData::ResetInstance();
  }
  void TearDown() override {
    UserData::ResetInstance();
    engine::DateTime::UseDeviceClock();
  }

  std::filesystem::path RecordPath() const { return dir / UserData::SAVED_FN; }

  testing_support::TempDir dir;
};
