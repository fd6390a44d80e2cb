#pragma once
// Vector geometry of the picture definitions: primitives and SVG-style path
// data ("M 10 20 C ... Z"), turned into cairo paths.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

typedef struct _cairo cairo_t;

namespace art {

struct Point {
  double x = 0, y = 0;
};

// Absolute path segments; quadratic curves are stored as cubics.
struct PathOp {
  enum class Kind { Move, Line, Cubic, Close } kind;
  Point p1, p2, p3;  // Move/Line use p1; Cubic uses p1, p2 (controls) and p3
};

struct Circle {
  Point centre;
  double radius;
};
struct Ellipse {
  Point centre;
  double rx, ry;
};
struct Rect {
  double x, y, w, h, radius;
};
struct Polygon {
  std::vector<Point> points;
};  // closed
struct Path {
  std::vector<PathOp> ops;
};

using Geometry = std::variant<Circle, Ellipse, Rect, Polygon, Path>;

// Parses path data with the commands M L H V C S Q T Z (upper case absolute,
// lower case relative). On failure returns false and sets `error`.
bool ParsePathData(std::string_view data, Path& out, std::string& error);

// Centre of the geometry's bounding box (the pivot of rotations).
Point Pivot(const Geometry& g);
// The geometry mirrored at the vertical line x = axis.
Geometry Mirrored(const Geometry& g, double axis);
// The geometry moved by (dx, dy).
Geometry Translated(const Geometry& g, double dx, double dy);
// The geometry scaled by `factor` about `centre`.
Geometry Scaled(const Geometry& g, Point centre, double factor);
// True when every subpath of a path ends with Z (polygons and conics always do).
bool IsClosed(const Geometry& g);

// Appends the geometry to the context's current path, rotated by `degrees`
// around its pivot.
void AppendPath(cairo_t* cr, const Geometry& g, double degrees = 0);

}  // namespace art
