#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "testing/TestSupport.h"

namespace {

using engine::Application;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(ApplicationDeviceId, StableInOneFolderAndDistinctAcrossFolders) {
  TempDir first, second;
  Application::SetPersistentDataPath(first.path());
  std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(ReadFile(first / "device_id.txt"), id);

  Application::SetPersistentDataPath(second.path());
  std::string other = Application::DeviceUniqueIdentifier();
  EXPECT_NE(other, id);

  // Coming back to the first folder reads the kept identifier, as a new run would.
  Application::SetPersistentDataPath(first.path());
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
}

TEST(ApplicationDeviceId, ReadsAKeptIdentifierAndReplacesADamagedOne) {
  TempDir dir;
  WriteFile(dir / "device_id.txt", "0123456789abcdef0123456789abcdef\n");
  Application::SetPersistentDataPath(dir.path());
  EXPECT_EQ(Application::DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");

  TempDir damaged;
  WriteFile(damaged / "device_id.txt", "not an id");
  testing_support::LogCapture log;
  Application::SetPersistentDataPath(damaged.path());
  std::string id = Application::DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(ReadFile(damaged / "device_id.txt"), id);
  EXPECT_TRUE(log.Contains("damaged"));
}

}  // namespace
