#pragma once
// The vector definition of one level picture, read from a small text format
// (see tools/art/README.md): the liquid area as a union of primitives minus
// cuts, coloured parts around it, ink details and star-gated decorations.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/Color.h"
#include "tools/art/Geometry.h"

namespace art {

inline constexpr int LEVEL_PICTURE_SIZE = 512;

enum class ElementRole {
  Shape,   // adds to the liquid area
  Cut,     // removes from the liquid area
  Part,    // a coloured piece outside the liquid area (handle, saucer, leaf)
  Detail,  // ink drawn in every picture (eyes, seams)
  Deco,    // colour only in the full pictures from `star` stars on
};

struct Element {
  ElementRole role = ElementRole::Shape;
  Geometry geometry;
  double rotation = 0;        // degrees around the geometry's pivot
  std::optional<Rgba> fill;   // parts, decos and filled details
  std::optional<Rgba> fill2;  // gradient end (bottom) of a part or deco
  double width = 0;           // ink width; 0 = the role's default
  int star = 1;               // first full picture (1..3) that shows a deco
  bool front = false;         // parts: drawn over the liquid area
  bool clip = false;          // decos: clipped to the liquid area
  int line = 0;               // source line, for messages
};

struct LevelDefinition {
  int realId = 0;
  std::string name;
  std::string source;         // file name, for messages
  Rgba body = palette::SKY;   // colour of the filled liquid area
  std::optional<Rgba> body2;  // its gradient end (bottom)
  std::vector<Element> elements;
};

// Parses one definition. Every problem is appended to `errors` as
// "<source>:<line>: <what>"; the result is empty when there was any.
std::optional<LevelDefinition> ParseLevelDefinition(std::string_view text, const std::string& source,
                                                    std::vector<std::string>& errors);

}  // namespace art
