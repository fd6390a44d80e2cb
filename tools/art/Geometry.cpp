/*
 * Turns path text into absolute segments, derives changed copies of shapes and replays them as
 * cairo outlines. ParsePathData reads through a PathScanner and resolves relative coordinates,
 * shorthand curves and quadratics up front, so the other functions meet just Move, Line, Cubic and
 * Close. The transforms share Mapped, while AppendPath takes its rotation centre from Pivot, which
 * builds its box through ForEachPoint. The type-by-type visitors end in an else branch that stands
 * for Path, so a new Geometry kind needs its own branch in each of them.
 */
#include "tools/art/Geometry.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace art {

namespace {

// Cursor over text it does not own, so the text must outlive it. AtEnd and AtCommand step over
// blanks and commas first; TakeCommand reads text[pos] unchecked and needs an AtCommand that has
// just returned true.
class PathScanner {
 public:
  explicit PathScanner(std::string_view text) : text(text) {}

  void SkipSeparators() {
    while (pos < text.size() && (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == ',')) ++pos;
  }
  bool AtEnd() {
    SkipSeparators();
    return pos >= text.size();
  }
  bool AtCommand() {
    SkipSeparators();
    return pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]));
  }
  char TakeCommand() { return text[pos++]; }
  // Moves past the number on success; after a failure the cursor rests on the offending character,
  // which is what Position reports. A separator is optional where the next number cannot continue
  // this one: "10-5" gives 10, then -5.
  bool Number(double& value) {
    SkipSeparators();
    const char* begin = text.data() + pos;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no leading plus.
    if (begin < end && *begin == '+') ++begin;
    auto result = std::from_chars(begin, end, value);
    // from_chars also accepts the words inf and nan, which must not become coordinates.
    if (result.ec != std::errc() || !std::isfinite(value)) return false;
    pos = static_cast<size_t>(result.ptr - text.data());
    return true;
  }
  size_t Position() const { return pos; }

 private:
  std::string_view text;
  size_t pos = 0;
};

// Numbers used by one repetition of the command, in either case. -1 marks an unsupported letter,
// as opposed to Z's valid 0. No count may exceed 6, the size of ParsePathData's argument array.
int ArgumentCount(char command) {
  switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'M':
    case 'L':
    case 'T': return 2;
    case 'H':
    case 'V': return 1;
    case 'C': return 6;
    case 'S':
    case 'Q': return 4;
    case 'Z': return 0;
    default: return -1;
  }
}

// The point opposite `control`, equally far from `about`: (20, 30) about (40, 40) gives (60, 50).
// S and T use it to continue the previous curve smoothly.
Point Reflect(Point control, Point about) { return {2 * about.x - control.x, 2 * about.y - control.y}; }

// Calls f with points that span the shape's box, not with points of its outline: circles, ellipses
// and rects hand over two opposite corners.
template <class F>
void ForEachPoint(const Geometry& g, F&& f) {
  std::visit(
      [&](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, Circle>) {
          f(Point{shape.centre.x - shape.radius, shape.centre.y - shape.radius});
          f(Point{shape.centre.x + shape.radius, shape.centre.y + shape.radius});
        } else if constexpr (std::is_same_v<T, Ellipse>) {
          f(Point{shape.centre.x - shape.rx, shape.centre.y - shape.ry});
          f(Point{shape.centre.x + shape.rx, shape.centre.y + shape.ry});
        } else if constexpr (std::is_same_v<T, Rect>) {
          f(Point{shape.x, shape.y});
          f(Point{shape.x + shape.w, shape.y + shape.h});
        } else if constexpr (std::is_same_v<T, Polygon>) {
          for (const Point& p : shape.points) f(p);
        } else {
          for (const PathOp& op : shape.ops) {
            // A Close op holds default points; passing on its (0, 0) would stretch the box to the
            // origin.
            if (op.kind == PathOp::Kind::Close) continue;
            f(op.p1);
            if (op.kind == PathOp::Kind::Cubic) {
              f(op.p2);
              f(op.p3);
            }
          }
        }
      },
      g);
}

}  // namespace

// On failure `out` keeps the segments read so far, so use it only when the result is true.
bool ParsePathData(std::string_view data, Path& out, std::string& error) {
  out.ops.clear();
  PathScanner scan(data);
  Point current, subpathStart, lastControl;
  char previous = 0;
  bool open = false;
  char command = 0;
  while (!scan.AtEnd()) {
    // Without a new letter the last command stays in force: "L 1 2 3 4" draws two lines.
    if (scan.AtCommand()) {
      command = scan.TakeCommand();
      if (ArgumentCount(command) < 0) {
        error = std::string("unsupported path command '") + command + "'";
        return false;
      }
    } else if (command == 0) {
      error = "path data must start with a command";
      return false;
    }
    if (out.ops.empty() && std::toupper(static_cast<unsigned char>(command)) != 'M') {
      error = "path data must start with M";
      return false;
    }
    const int count = ArgumentCount(command);
    double a[6] = {};
    for (int i = 0; i < count; ++i) {
      if (!scan.Number(a[i])) {
        error = std::string("command '") + command + "' needs " + std::to_string(count) + " numbers (at character " +
                std::to_string(scan.Position()) + ")";
        return false;
      }
    }
    const bool relative = std::islower(static_cast<unsigned char>(command));
    // Relative numbers, including a curve's controls, all count from the segment's start, so
    // `current` may change only after they are resolved.
    const double ox = relative ? current.x : 0, oy = relative ? current.y : 0;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    switch (upper) {
      case 'M':
        current = {ox + a[0], oy + a[1]};
        subpathStart = current;
        out.ops.push_back({PathOp::Kind::Move, current, {}, {}});
        open = true;
        // The case is kept: "m 10 10 5 0" moves to (10, 10) and draws to (15, 10).
        command = relative ? 'l' : 'L';  // further pairs are line-tos
        break;
      case 'L':
      case 'H':
      case 'V':
        if (upper == 'L') current = {ox + a[0], oy + a[1]};
        if (upper == 'H') current.x = (relative ? current.x : 0) + a[0];
        if (upper == 'V') current.y = (relative ? current.y : 0) + a[0];
        out.ops.push_back({PathOp::Kind::Line, current, {}, {}});
        break;
      case 'C':
      case 'S': {
        // S omits the first control, so its numbers start with the second one. The missing control
        // is the previous one reflected, but only straight after C or S; otherwise it falls on the
        // current point.
        Point c1 = (upper == 'C')                         ? Point{ox + a[0], oy + a[1]}
                   : (previous == 'C' || previous == 'S') ? Reflect(lastControl, current)
                                                          : current;
        Point c2 = (upper == 'C') ? Point{ox + a[2], oy + a[3]} : Point{ox + a[0], oy + a[1]};
        Point end = (upper == 'C') ? Point{ox + a[4], oy + a[5]} : Point{ox + a[2], oy + a[3]};
        out.ops.push_back({PathOp::Kind::Cubic, c1, c2, end});
        lastControl = c2;
        current = end;
        break;
      }
      case 'Q':
      case 'T': {
        Point q = (upper == 'Q')                         ? Point{ox + a[0], oy + a[1]}
                  : (previous == 'Q' || previous == 'T') ? Reflect(lastControl, current)
                                                         : current;
        Point end = (upper == 'Q') ? Point{ox + a[2], oy + a[3]} : Point{ox + a[0], oy + a[1]};
        // Raises the quadratic to an identical cubic, whose controls lie two thirds of the way
        // from each end to q. From (0, 0) to (60, 0) with q (30, 60) they are (20, 40) and (40,
        // 40).
        Point c1{current.x + 2.0 / 3 * (q.x - current.x), current.y + 2.0 / 3 * (q.y - current.y)};
        Point c2{end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y)};
        out.ops.push_back({PathOp::Kind::Cubic, c1, c2, end});
        // Keeps q itself, not a cubic control, because a following T reflects the quadratic's
        // control.
        lastControl = q;
        current = end;
        break;
      }
      case 'Z':
        // A repeated Z adds no second Close. The current point returns to the subpath's start,
        // where a following relative command begins.
        if (open) out.ops.push_back({PathOp::Kind::Close, {}, {}, {}});
        open = false;
        current = subpathStart;
        break;
    }
    previous = upper;
  }
  if (out.ops.empty()) {
    error = "empty path data";
    return false;
  }
  return true;
}

// Curve controls count towards the box, so it can be larger than the drawn curve. The limits start
// inverted so that the first point replaces them; with no points they cancel out to (0, 0).
Point Pivot(const Geometry& g) {
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  ForEachPoint(g, [&](Point p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  });
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

namespace {

// Applies `move` to every point of the geometry; `moveRect` handles the one
// kind stored by its corner and size.
template <class Move, class MoveRect>
Geometry Mapped(const Geometry& g, Move&& move, MoveRect&& moveRect, double radiusFactor = 1) {
  return std::visit(
      [&](const auto& shape) -> Geometry {
        using T = std::decay_t<decltype(shape)>;
        T copy = shape;
        if constexpr (std::is_same_v<T, Circle>) {
          copy.centre = move(shape.centre);
          copy.radius *= radiusFactor;
        } else if constexpr (std::is_same_v<T, Ellipse>) {
          copy.centre = move(shape.centre);
          copy.rx *= radiusFactor;
          copy.ry *= radiusFactor;
        } else if constexpr (std::is_same_v<T, Rect>) {
          moveRect(copy);
        } else if constexpr (std::is_same_v<T, Polygon>) {
          for (Point& p : copy.points) p = move(p);
        } else {
          for (PathOp& op : copy.ops) {
            // Line and Close ops have unused points that are moved as well, which is harmless
            // since nothing reads them.
            op.p1 = move(op.p1);
            op.p2 = move(op.p2);
            op.p3 = move(op.p3);
          }
        }
        return copy;
      },
      g);
}

}  // namespace

// A rect's new corner comes from its old right edge: with axis 128, x 10 and w 30 give x 216, so
// the new right edge is 246, the mirror image of 10.
Geometry Mirrored(const Geometry& g, double axis) {
  return Mapped(
      g,
      [axis](Point p) {
        return Point{2 * axis - p.x, p.y};
      },
      [axis](Rect& r) { r.x = 2 * axis - r.x - r.w; });
}

Geometry Translated(const Geometry& g, double dx, double dy) {
  return Mapped(
      g,
      [dx, dy](Point p) {
        return Point{p.x + dx, p.y + dy};
      },
      [dx, dy](Rect& r) {
        r.x += dx;
        r.y += dy;
      });
}

// Sizes and corner radii scale along with the positions, which keeps the shape similar. About
// (100, 100) with factor 0.5, the corner (60, 80) moves to (80, 90).
Geometry Scaled(const Geometry& g, Point centre, double factor) {
  auto scale = [centre, factor](Point p) {
    return Point{centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor};
  };
  return Mapped(
      g, scale,
      [&](Rect& r) {
        Point corner = scale({r.x, r.y});
        r = {corner.x, corner.y, r.w * factor, r.h * factor, r.radius * factor};
      },
      factor);
}

bool IsClosed(const Geometry& g) {
  const Path* path = std::get_if<Path>(&g);
  if (!path) return true;
  bool open = false;
  for (const PathOp& op : path->ops) {
    if (op.kind == PathOp::Kind::Move) {
      // A new Move while the last subpath is still open leaves that one unclosed for good,
      // whatever follows.
      if (open) return false;
      open = true;
    } else if (op.kind == PathOp::Kind::Close) {
      open = false;
    }
  }
  return !open;
}

void AppendPath(cairo_t* cr, const Geometry& g, double degrees) {
  cairo_save(cr);
  if (degrees != 0) {
    Point pivot = Pivot(g);
    // Cairo applies the transformation added last to the points first: the pivot goes to the
    // origin, the shape turns there, then it moves back.
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    cairo_translate(cr, -pivot.x, -pivot.y);
  }
  std::visit(
      [&](const auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        // Drops the current point; otherwise cairo would join the first arc to the path already in
        // the context with a straight line.
        cairo_new_sub_path(cr);
        if constexpr (std::is_same_v<T, Circle>) {
          cairo_arc(cr, shape.centre.x, shape.centre.y, shape.radius, 0, 2 * std::numbers::pi);
          cairo_close_path(cr);
        } else if constexpr (std::is_same_v<T, Ellipse>) {
          // A unit circle under a scale gives the ellipse. The inner restore ends the scale before
          // the caller strokes, so the pen is not distorted. Both radii must be non-zero, or
          // cairo_scale puts the context into an error state.
          cairo_save(cr);
          cairo_translate(cr, shape.centre.x, shape.centre.y);
          cairo_scale(cr, shape.rx, shape.ry);
          cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
          cairo_close_path(cr);
          cairo_restore(cr);
        } else if constexpr (std::is_same_v<T, Rect>) {
          // Limits the radius to half the shorter side so that opposite corners cannot overlap: 60
          // by 40 with radius 50 is drawn with 20. Cairo adds the straight sides between the arcs
          // by itself.
          double r = std::max(0.0, std::min({shape.radius, shape.w / 2, shape.h / 2}));
          cairo_arc(cr, shape.x + shape.w - r, shape.y + r, r, -std::numbers::pi / 2, 0);
          cairo_arc(cr, shape.x + shape.w - r, shape.y + shape.h - r, r, 0, std::numbers::pi / 2);
          cairo_arc(cr, shape.x + r, shape.y + shape.h - r, r, std::numbers::pi / 2, std::numbers::pi);
          cairo_arc(cr, shape.x + r, shape.y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
          cairo_close_path(cr);
        } else if constexpr (std::is_same_v<T, Polygon>) {
          for (size_t i = 0; i < shape.points.size(); ++i) {
            if (i == 0)
              cairo_move_to(cr, shape.points[i].x, shape.points[i].y);
            else
              cairo_line_to(cr, shape.points[i].x, shape.points[i].y);
          }
          cairo_close_path(cr);
        } else {
          for (const PathOp& op : shape.ops) {
            switch (op.kind) {
              case PathOp::Kind::Move: cairo_move_to(cr, op.p1.x, op.p1.y); break;
              case PathOp::Kind::Line: cairo_line_to(cr, op.p1.x, op.p1.y); break;
              case PathOp::Kind::Cubic: cairo_curve_to(cr, op.p1.x, op.p1.y, op.p2.x, op.p2.y, op.p3.x, op.p3.y); break;
              case PathOp::Kind::Close: cairo_close_path(cr); break;
            }
          }
        }
      },
      g);
  // Brings back the caller's matrix but keeps the new outline, since the path is not part of
  // cairo's saved state.
  cairo_restore(cr);
}

}  // namespace art
