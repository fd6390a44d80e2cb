/*
 * Tests the text formats that level drawings are written in, from the smallest part up: SVG-like
 * path data, colours, one level definition, and a folder of definitions loaded as a catalogue.
 * Each parser is tested on good input by the values it yields and on bad input by its refusal,
 * with the error text checked where the parser gives one. The catalogue tests use both the shipped
 * definitions and a temporary folder with deliberate mistakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestSupport.h"
#include "tools/art/Color.h"
#include "tools/art/Geometry.h"
#include "tools/art/LevelCatalog.h"
#include "tools/art/LevelDefinition.h"

namespace art {
namespace {

// The string holds nine commands and each yields one op, so the indices below follow the order of
// the letters. For a line p1 is the end point; for a curve it is the first cubic control point,
// since quadratic curves are stored as cubics.
TEST(PathData, ParsesAbsoluteRelativeAndShorthandCommands) {
  Path path;
  std::string error;
  ASSERT_TRUE(ParsePathData("M 10 20 l 5 0 H 30 v 10 Q 40 40 50 30 T 70 30 C 80 20 90 20 100 30 S 120 40 130 30 Z",
                            path, error))
      << error;
  ASSERT_EQ(path.ops.size(), 9u);
  EXPECT_EQ(path.ops[1].kind, PathOp::Kind::Line);
  EXPECT_DOUBLE_EQ(path.ops[1].p1.x, 15);  // relative l from (10, 20)
  EXPECT_DOUBLE_EQ(path.ops[2].p1.x, 30);  // H keeps y
  EXPECT_DOUBLE_EQ(path.ops[2].p1.y, 20);
  // The pen is at (30, 20) after H, so v 10 ends at (30, 30), where the Q curve begins.
  EXPECT_DOUBLE_EQ(path.ops[3].p1.y, 30);  // relative v
  // Q 40 40 from (30, 30) to (50, 30): cubic controls at 2/3 towards (40, 40).
  EXPECT_NEAR(path.ops[4].p1.x, 30 + 2.0 / 3 * 10, 1e-9);
  EXPECT_NEAR(path.ops[4].p1.y, 30 + 2.0 / 3 * 10, 1e-9);
  // T reflects the last quadratic control (40, 40) through (50, 30): (60, 20).
  EXPECT_NEAR(path.ops[5].p1.x, 50 + 2.0 / 3 * 10, 1e-9);
  EXPECT_NEAR(path.ops[5].p1.y, 30 - 2.0 / 3 * 10, 1e-9);
  // S reflects the last cubic control (90, 20) through (100, 30): (110, 40).
  EXPECT_DOUBLE_EQ(path.ops[7].p1.x, 110);
  EXPECT_DOUBLE_EQ(path.ops[7].p1.y, 40);
  EXPECT_EQ(path.ops.back().kind, PathOp::Kind::Close);
  EXPECT_TRUE(IsClosed(path));
}

TEST(PathData, RejectsMalformedData) {
  // In order: no data, a start without a move, a lone coordinate, an arc (which is not supported),
  // a letter in place of a number, and a number too large for a double. Each must also leave a
  // message.
  const char* cases[] = {"", "L 10 10", "M 10", "M 10 10 A 5 5 0 0 1 20 20", "M 1 2 L x 3", "M 1e999 2"};
  for (const char* data : cases) {
    Path path;
    std::string error;
    EXPECT_FALSE(ParsePathData(data, path, error)) << data;
    EXPECT_FALSE(error.empty()) << data;
  }
}

TEST(PathData, OpenSubpathIsNotClosed) {
  Path path;
  std::string error;
  // The first subpath ends in Z and the second does not; one open subpath is enough to make the
  // whole path count as open.
  ASSERT_TRUE(ParsePathData("M 0 0 L 10 0 L 10 10 Z M 20 20 L 30 30", path, error));
  EXPECT_FALSE(IsClosed(path));
}

TEST(Colors, PaletteNamesAndHexForms) {
  // The short form doubles each digit, so f becomes FF.
  EXPECT_EQ(ParseColor("#fff"), Hex(0xFFFFFF));
  EXPECT_EQ(ParseColor("#3A86FF"), Hex(0x3A86FF));
  auto translucent = ParseColor("#00000080");
  ASSERT_TRUE(translucent);
  // The last pair of an eight-digit colour is its alpha: 0x80 is 128, about 0.502 of full.
  EXPECT_NEAR(translucent->a, 128 / 255.0, 1e-9);
  EXPECT_EQ(ParseColor("ink"), palette::INK);
  // Covers the lengths five and seven, which match no accepted form, as well as digits beyond f
  // and unknown names.
  for (const char* bad : {"", "#12345", "#ggg", "nocolour", "#1234567"}) EXPECT_FALSE(ParseColor(bad)) << bad;
}

TEST(LevelDefinitionFormat, ReadsElementsWithTheirOptions) {
  std::vector<std::string> errors;
  // The text mixes both kinds of line ending and opens with a comment line, and none of that may
  // disturb the elements that follow.
  auto level = ParseLevelDefinition(
      "# a comment\n"
      "level 7 \"Cup\"\r\n"
      "body sky #112233\n"
      "shape rect 100 100 200 200 r=30\n"
      "cut circle 256 100 40\n"
      "part ellipse 120 200 30 60 fill=pink rot=15 mirror layer=front\n"
      "detail path \"M 200 200 Q 256 230 312 200\" width=5\n"
      "deco circle 256 250 10 fill=white star=3 clip\n",
      "lv_0007.txt", errors);
  ASSERT_TRUE(level) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(level->realId, 7);
  EXPECT_EQ(level->name, "Cup");
  EXPECT_EQ(level->body2, Hex(0x112233));
  // The mirrored copy directly follows its original, which shifts the rest: rect 0, cut 1, part 2,
  // its mirror 3, detail 4, deco 5.
  ASSERT_EQ(level->elements.size(), 6u);  // the mirrored part counts twice
  EXPECT_DOUBLE_EQ(std::get<Rect>(level->elements[0].geometry).radius, 30);
  EXPECT_EQ(level->elements[1].role, ElementRole::Cut);
  const Element& part = level->elements[2];
  const Element& mirrored = level->elements[3];
  EXPECT_TRUE(part.front);
  EXPECT_DOUBLE_EQ(std::get<Ellipse>(part.geometry).centre.x, 120);
  // Mirroring flips about the picture's vertical middle: in a 512 px picture x = 120 becomes 392,
  // and the turn of 15 degrees changes sign.
  EXPECT_DOUBLE_EQ(std::get<Ellipse>(mirrored.geometry).centre.x, LEVEL_PICTURE_SIZE - 120);
  EXPECT_DOUBLE_EQ(mirrored.rotation, -15);
  EXPECT_EQ(level->elements[4].role, ElementRole::Detail);
  EXPECT_EQ(level->elements[5].star, 3);
  EXPECT_TRUE(level->elements[5].clip);
}

// Fragments start at the colon after the file name. The last case has no line number because a
// missing shape belongs to the whole definition and not to one line.
TEST(LevelDefinitionFormat, ReportsEachProblemWithItsLine) {
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"shape circle 1 2 3\n", ":1: the definition must start with a 'level' line"},
      {"level 1 \"A\"\nshape circle 10 10\n", ":2: circle takes 3 numbers, got 2"},
      {"level 1 \"A\"\nshape circle 10 10 -4\n", ":2: circle needs a positive size"},
      {"level 1 \"A\"\nshape circle 10 10 5\npart circle 1 1 1\n", ":3: part needs fill=<colour>"},
      {"level 1 \"A\"\nshape circle 10 10 5\ndeco circle 1 1 1 fill=nope\n", ":3: 'nope' is no colour"},
      {"level 1 \"A\"\nshape circle 10 10 5 fill=red\n", ":2: option 'fill' does not apply here"},
      {"level 1 \"A\"\nshape path \"M 0 0 L 10 0 L 10 10\"\n", ":2: a filled shape must be closed"},
      {"level 1 \"A\"\nshape circle 1 1 1 r=3\n", ":2: r (corner radius) applies to rect only"},
      {"level 1 \"A\"\nshape circle 1 1 1\ndeco circle 1 1 1 fill=red star=4\n", ":3: star needs a number from 1 to 3"},
      {"level 1 \"A\"\nblob circle 1 1 1\n", ":2: unknown keyword 'blob'"},
      {"level 0 \"A\"\n", ":1: expected: level <realID from 1>"},
      {"level 1 \"A\"\nbody sky\n", ": the level has no 'shape' element"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseLevelDefinition(c.text, "t.txt", errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    // Only the first error is compared, so a case may go on to report more without failing.
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
  }
}

TEST(LevelCatalogue, ShippedDefinitionsCoverEveryRealIdOnce) {
  std::vector<std::string> errors;
  auto levels = LoadLevelDefinitions(BRIMBLE_LEVEL_DEFINITIONS, SHIPPED_LEVELS, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(static_cast<int>(levels.size()), SHIPPED_LEVELS);
  // With the count already checked, finding i + 1 at each index i proves that the list is sorted
  // and has neither gaps nor repeats.
  for (int i = 0; i < SHIPPED_LEVELS; ++i) EXPECT_EQ(levels[i].realId, i + 1);
}

TEST(LevelCatalogue, ReportsMissingAndRepeatedRealIds) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "a.txt", "level 1 \"A\"\nshape circle 100 100 50\n");
  testing_support::WriteFile(dir / "b.txt", "level 1 \"B\"\nshape circle 100 100 50\n");
  testing_support::WriteFile(dir / "c.txt", "level 4 \"C\"\nshape circle 100 100 50\n");
  std::vector<std::string> errors;
  // With a limit of 3, a.txt claims number 1, b.txt repeats it and c.txt is above the limit. That
  // leaves one level, and numbers 2 and 3 are reported as missing.
  auto levels = LoadLevelDefinitions(dir.path(), 3, errors);
  EXPECT_EQ(levels.size(), 1u);
  // Searches all the messages, so the test does not depend on the order in which problems are
  // reported.
  auto mentions = [&](const std::string& fragment) {
    for (const auto& e : errors)
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("b.txt: realID 1 is also used by a.txt"));
  EXPECT_TRUE(mentions("c.txt: realID 4 is above 3"));
  EXPECT_TRUE(mentions("no definition for realID 2"));
  EXPECT_TRUE(mentions("no definition for realID 3"));
  // Keys are padded to four digits, and longer numbers are kept whole.
  EXPECT_EQ(LevelKey(7), "lv_0007");
  EXPECT_EQ(LevelKey(12345), "lv_12345");
}

}  // namespace
}  // namespace art
