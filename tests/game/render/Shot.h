#pragma once
// A picture of the game taken in one device language at one window shape,
// named for its reference picture, and the fixture that takes it: the game
// drawn by the real renderer on an off-screen window. Tests skip, saying
// why, only when no GL context can be made.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "WindowShape.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "game/content/CLangManager.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"
#include "testing/render/RenderTestSupport.h"

namespace render_test {

struct Shot {
  const char* name;
  const char* language;  // device language
  WindowShape window;
};

// Test names and messages show the shot, not its bytes.
inline void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
inline std::string ShotName(const ::testing::TestParamInfo<Shot>& info) { return info.param.name; }

class ShotTest : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    engine::Application::SetLanguageOverride(GetParam().language);
    CLangManager::ResetInstance();
    std::string whyNot;
    renderer = OpenOffscreen(game.world(), GetParam().window.width, GetParam().window.height, whyNot);
    if (!renderer) GTEST_SKIP() << whyNot;
  }
  void TearDown() override {
    if (renderer) renderer->graphics.reset();
    engine::Application::SetLanguageOverride("");
    CLangManager::ResetInstance();
  }

  // The screen now against the reference `name`.png.
  void Compare(const std::string& name) {
    ExpectLooksLikeReference(renderer->Screen(), testing_support::SourceDir() / "tests/game/render/reference", name);
  }

  testing_support::GameHarness game;
  std::optional<OffscreenRenderer> renderer;
};

}  // namespace render_test
