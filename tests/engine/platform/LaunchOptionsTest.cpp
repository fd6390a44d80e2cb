/*
 * Checks how ParseLaunchOptions turns a command line into either filled options or a message with
 * an exit code. The tests go through Parse, which supplies the program name and the game's own
 * flags, so engine and game flags are read from one line. Options stay empty both for bad input
 * and for a request for help, and the exit code tells the two apart. An unknown argument is
 * answered with the full usage, a bad value with a short message about its flag.
 */
#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using engine::GameFlag;
using engine::LaunchParse;

// A game with one flag that takes a checked value and one that takes none.
const std::vector<GameFlag>& GameFlags() {
  // An empty second field marks a flag that takes no value. The check returns an error text, or an
  // empty string to accept: "1:1" contains a colon and passes, while "12" gives "expected C:L".
  // The list is static, so the returned reference stays valid.
  static const std::vector<GameFlag> flags{
      {"--level", "C:L", "start that level",
       [](const std::string& value) { return value.find(':') == std::string::npos ? "expected C:L" : ""; }},
      {"--accept-update", "", "take every offered update", {}},
  };
  return flags;
}

LaunchParse Parse(std::initializer_list<const char*> args) {
  // The parser expects the program's path first, as main receives it. Messages use only its last
  // part, which is why a test below looks for "brimble --help".
  std::vector<const char*> argv{"/opt/games/bin/brimble"};
  argv.insert(argv.end(), args.begin(), args.end());
  // No null pointer closes this array, so the parser has to go by the count.
  return engine::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), GameFlags());
}

TEST(LaunchOptions, DefaultsWithoutArguments) {
  LaunchParse parsed = Parse({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->dataDir);
  EXPECT_TRUE(parsed.options->assets.empty());
  EXPECT_EQ(parsed.options->width, 720);
  EXPECT_EQ(parsed.options->height, 1280);
  EXPECT_EQ(parsed.options->video(), engine::VideoMode::Window);
  EXPECT_TRUE(parsed.options->Window("t").fitToDisplay) << "the default size gives way to a smaller display";
  EXPECT_FALSE(parsed.options->frames);
  EXPECT_FALSE(parsed.options->printTree);
  EXPECT_FALSE(parsed.options->verbose);
  EXPECT_TRUE(parsed.options->gameFlags.empty());
}

TEST(LaunchOptions, EveryFlagAndTheGameFlags) {
  LaunchParse parsed = Parse({"--data-dir", "/tmp/d",
                              "--level",    "1:1",
                              "--assets",   "a",
                              "--assets",   "b",
                              "--lang",     "fr",
                              "--window",   "360x640",
                              "--headless", "--frames",
                              "120",        "--script",
                              "s.txt",      "--screenshot",
                              "out.png",    "--print-tree",
                              "--verbose",  "--accept-update"});
  ASSERT_TRUE(parsed.options) << parsed.message;
  const engine::LaunchOptions& options = *parsed.options;
  EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/d"));
  // A repeated --assets adds to the list in the order given and does not replace the earlier one.
  EXPECT_EQ(options.assets, (std::vector<std::filesystem::path>{"a", "b"}));
  EXPECT_EQ(options.language, "fr");
  EXPECT_EQ(options.width, 360);
  EXPECT_EQ(options.height, 640);
  EXPECT_FALSE(options.Window("t").fitToDisplay) << "a size asked for is kept";
  EXPECT_EQ(options.video(), engine::VideoMode::Offscreen);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.script, std::filesystem::path("s.txt"));
  EXPECT_EQ(options.screenshot, std::filesystem::path("out.png"));
  EXPECT_TRUE(options.printTree);
  EXPECT_TRUE(options.verbose);
  EXPECT_EQ(options.GameFlagValue("--level"), "1:1");
  // A flag that was given without a value yields an empty string, one that was not given yields
  // nullopt, so callers can tell them apart.
  EXPECT_EQ(options.GameFlagValue("--accept-update"), "");
  EXPECT_EQ(options.GameFlagValue("--missing"), std::nullopt);
  EXPECT_EQ(Parse({"--level=2:3"}).options->GameFlagValue("--level"), "2:3");
  // Zero is a real limit, distinct from the empty value that frames has when the flag is left out.
  EXPECT_EQ(Parse({"--frames", "0"}).options->frames, 0);
  // Headless alone does not decide the mode: a run that only counts frames needs no drawing, while
  // a screenshot needs an offscreen picture.
  EXPECT_EQ(Parse({"--headless", "--frames", "3"}).options->video(), engine::VideoMode::None)
      << "nothing to take a picture of";
  EXPECT_EQ(Parse({"--headless", "--screenshot", "out.png"}).options->video(), engine::VideoMode::Offscreen);
}

TEST(LaunchOptions, UnknownArgumentsAreUsageErrorsThatShowTheFlags) {
  const std::initializer_list<const char*> unknown[] = {
      {"--bogus"}, {"--headles"}, {"stray"}, {"-x"}, {"--headless", "--frames", "3", "extra"}};
  for (const auto& args : unknown) {
    // The offending argument is the last in each list. In the final case valid flags come before
    // it, and they do not save the parse.
    const char* culprit = *(args.begin() + args.size() - 1);
    SCOPED_TRACE(culprit);
    LaunchParse parsed = Parse(args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, engine::USAGE_ERROR);
    EXPECT_NE(parsed.message.find(culprit), std::string::npos) << parsed.message;
    EXPECT_NE(parsed.message.find("--headless"), std::string::npos) << "the usage follows";
  }
}

TEST(LaunchOptions, BadValuesAreShortUsageErrorsNamingTheFlag) {
  // These cover a zero or too large side, trailing characters, a negative count, an exponent, a
  // number beyond 32 bits (the largest signed one is 2147483647), missing values and a value that
  // the game's own check turns down.
  const std::initializer_list<const char*> bad[] = {
      {"--window", "720"},         {"--window", "0x100"}, {"--window", "100x99999"}, {"--window", "axb"},
      {"--window", "10x10x"},      {"--frames", "-1"},    {"--frames", "many"},      {"--frames", "1e3"},
      {"--frames", "99999999999"}, {"--data-dir"},        {"--level", "12"},         {"--level"},
  };
  for (const auto& args : bad) {
    // Here the flag comes first in each list. When its value is missing it is also the last
    // element, so the trace below shows the flag itself.
    const char* flag = *args.begin();
    SCOPED_TRACE(*(args.begin() + args.size() - 1));
    LaunchParse parsed = Parse(args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, engine::USAGE_ERROR);
    EXPECT_NE(parsed.message.find(flag), std::string::npos) << parsed.message;
    // No case above uses --screenshot, so finding it would mean that the full usage was printed.
    EXPECT_EQ(parsed.message.find("--screenshot"), std::string::npos) << "no list of every flag: " << parsed.message;
    EXPECT_NE(parsed.message.find("brimble --help"), std::string::npos) << parsed.message;
  }
}

TEST(LaunchOptions, HelpListsEveryFlagWithoutError) {
  LaunchParse parsed = Parse({"--help"});
  EXPECT_FALSE(parsed.options);
  // Help leaves options empty yet exits with zero, so a caller has to return exitCode and not
  // treat empty options as a failure.
  EXPECT_EQ(parsed.exitCode, 0);
  // The game's flags and the "C:L" placeholder are in the list, so help must merge them with the
  // engine's own.
  for (const char* flag : {"--data-dir", "--assets", "--lang", "--window", "--headless", "--frames", "--script",
                           "--screenshot", "--print-tree", "--verbose", "--level", "C:L", "--accept-update"}) {
    EXPECT_NE(parsed.message.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
