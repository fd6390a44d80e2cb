#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using engine::LaunchParse;

LaunchParse Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"brimble"};
  argv.insert(argv.end(), args.begin(), args.end());
  return engine::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptions, DefaultsWithoutArguments) {
  LaunchParse parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->dataDir);
  EXPECT_TRUE(parsed.options->assets.empty());
  EXPECT_EQ(parsed.options->width, 720);
  EXPECT_EQ(parsed.options->height, 1280);
  EXPECT_EQ(parsed.options->video(), engine::VideoMode::Window);
  EXPECT_FALSE(parsed.options->frames);
  EXPECT_TRUE(parsed.options->gameArguments.empty());
}

TEST(LaunchOptions, EveryFlagAndTheGameArgumentsInOrder) {
  LaunchParse parsed = Parse({"--data-dir", "/tmp/d", "--level", "1:1", "--assets", "a", "--assets", "b",
                              "--lang", "fr", "--window", "360x640", "--headless", "--frames", "120",
                              "--script", "s.txt", "--screenshot", "out.png", "--pvp", "--seed=7"});
  ASSERT_TRUE(parsed.options) << parsed.message;
  const engine::LaunchOptions& options = *parsed.options;
  EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(options.assets, (std::vector<std::filesystem::path>{"a", "b"}));
  EXPECT_EQ(options.language, "fr");
  EXPECT_EQ(options.width, 360);
  EXPECT_EQ(options.height, 640);
  EXPECT_EQ(options.video(), engine::VideoMode::Offscreen);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.script, std::filesystem::path("s.txt"));
  EXPECT_EQ(options.screenshot, std::filesystem::path("out.png"));
  EXPECT_EQ(options.gameArguments, (std::vector<std::string>{"--level", "1:1", "--pvp", "--seed=7"}));
  EXPECT_EQ(options.GameArgument("--level"), "1:1");
  EXPECT_EQ(options.GameArgument("--pvp"), "");
  EXPECT_EQ(options.GameArgument("--seed"), "7");
  EXPECT_EQ(options.GameArgument("--missing"), std::nullopt);
  EXPECT_EQ(options.GameArgument("--se"), std::nullopt);
}

TEST(LaunchOptions, BadValuesStopWithAMessage) {
  const std::initializer_list<const char*> bad[] = {
      {"--window", "720"},     {"--window", "0x100"},  {"--window", "100x99999"}, {"--window", "axb"},
      {"--window", "10x10x"},  {"--frames", "-1"},     {"--frames", "many"},      {"--data-dir"},
  };
  for (const auto& args : bad) {
    LaunchParse parsed = Parse(args);
    EXPECT_FALSE(parsed.options) << *(args.begin() + args.size() - 1);
    EXPECT_NE(parsed.exitCode, 0);
    EXPECT_FALSE(parsed.message.empty());
  }
}

TEST(LaunchOptions, HelpIsAMessageWithoutError) {
  LaunchParse parsed = Parse({"--help"});
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_NE(parsed.message.find("--data-dir"), std::string::npos);
}

}  // namespace
