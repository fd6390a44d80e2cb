/*
 * Turns a level definition into its pictures by stacking cairo layers on 512 x 512 canvases. An
 * alpha mask of the liquid area steers most of the work: it erases what lies under the empty area,
 * clips the coloured body, trims the ink ring and yields the cropped shape. CentreOnLiquidArea
 * rewrites the geometry and belongs before painting, because the crop is symmetric about the
 * picture's centre. The two checks take painted canvases, the shape and the three-star picture,
 * and return their findings as messages.
 */
#include "tools/art/LevelPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Raster.h"

namespace art {

namespace {

constexpr double SHAPE_INK = 9;  // visible width of the ring around the liquid area
constexpr double PART_INK = 8;
constexpr double DETAIL_INK = 6;
constexpr int EDGE_MARGIN = 20;    // room for the shadow and the ring
constexpr int BOTTOM_MARGIN = 36;  // the shadow falls downwards
constexpr double SHADOW_DROP = 12;
constexpr int SHADOW_BLUR = 9;
// Liquid area pixels count from half coverage, as the collider traces them.
constexpr int AREA_ALPHA = 128;

const int S = LEVEL_PICTURE_SIZE;

void AppendElement(cairo_t* cr, const Element& e) { AppendPath(cr, e.geometry, e.rotation); }

template <class Predicate>
void ForEach(const LevelDefinition& level, Predicate&& accept, auto&& draw) {
  // Elements are visited in definition order, so where two overlap the later one is painted over
  // the earlier.
  for (const Element& e : level.elements)
    if (accept(e)) draw(e);
}

bool IsRole(const Element& e, ElementRole role) { return e.role == role; }

// The liquid area (cuts applied) or, with `withCuts` false, the plain union.
std::unique_ptr<Canvas> PaintShapeMask(const LevelDefinition& level, bool withCuts) {
  auto mask = std::make_unique<Canvas>(S, S, Canvas::Format::Alpha);
  cairo_t* cr = mask->Cr();
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  for (const Element& e : level.elements) {
    // The operators also follow definition order: a cut removes from the shapes listed before it,
    // and a shape listed after it can cover the hole again.
    if (e.role == ElementRole::Shape) {
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else if (e.role == ElementRole::Cut && withCuts) {
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    } else {
      continue;
    }
    AppendElement(cr, e);
    cairo_fill(cr);
  }
  return mask;
}

// The ink ring hugging the liquid area from outside: strokes of twice the
// width around every primitive, with the area itself erased, so seams between
// overlapping primitives vanish and the ring follows the union.
void PaintShapeInk(cairo_t* target, const LevelDefinition& level, Canvas& shapeMask) {
  Canvas ring(S, S);
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Shape); },
      [&](const Element& e) {
        AppendElement(ring.Cr(), e);
        // The stroke is 2 * 9 = 18 px wide and centred on the edge, so the inner 9 px are erased
        // below and 9 px remain outside.
        InkStroke(ring.Cr(), 2 * SHAPE_INK);
      });
  // A cut's edge is inked only where it bites into the union.
  Canvas cutInk(S, S);
  bool anyCut = false;
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Cut); },
      [&](const Element& e) {
        AppendElement(cutInk.Cr(), e);
        InkStroke(cutInk.Cr(), 2 * SHAPE_INK);
        anyCut = true;
      });
  if (anyCut) {
    auto plainUnion = PaintShapeMask(level, false);
    // DEST_IN keeps the cut's ink where the plain union has coverage and clears it elsewhere. The
    // union has to be the one without cuts: otherwise the half of the stroke inside the cut, which
    // is the half that survives the final erasing, would be lost here.
    cairo_set_operator(cutInk.Cr(), CAIRO_OPERATOR_DEST_IN);
    cairo_mask_surface(cutInk.Cr(), plainUnion->Surface(), 0, 0);
    cairo_set_source_surface(ring.Cr(), cutInk.Surface(), 0, 0);
    cairo_paint(ring.Cr());
  }
  // Erasing after the two ink layers are merged trims both in one pass. It happens on the ring's
  // own canvas, so a body already on the target is untouched.
  cairo_set_operator(ring.Cr(), CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source_rgba(ring.Cr(), 0, 0, 0, 1);
  cairo_mask_surface(ring.Cr(), shapeMask.Surface(), 0, 0);
  cairo_set_source_surface(target, ring.Surface(), 0, 0);
  cairo_paint(target);
}

struct Extent {
  double top, bottom;
};

// Measures the rotated path without its ink and clears the current path before and after, so a
// caller must ask for it before building its own path. The bottom is kept at least 1 px below the
// top: a flat line at y = 40 yields 40 to 41, which gives the gradient a length.
Extent VerticalExtent(cairo_t* cr, const Element& e) {
  cairo_new_path(cr);
  AppendElement(cr, e);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  return {y0, std::max(y1, y0 + 1)};
}

// Flat colour for one star, a top-lit gradient from two stars on.
void SetElementFill(cairo_t* cr, const Element& e, int stars) {
  // The fill is dereferenced unchecked, so a part or deco must carry one by the time it is
  // painted.
  Rgba base = *e.fill;
  if (stars < 2) {
    SetColor(cr, base);
    return;
  }
  Extent ext = VerticalExtent(cr, e);
  SetVerticalGradient(cr, ext.top, Lighter(base, 0.28), ext.bottom, e.fill2.value_or(Darker(base, 0.12)));
}

// A part in the empty picture is a pale version of its colour.
Rgba PaleOf(Rgba c) { return Lighter(c, 0.82); }

// The colour is set before the path is built, because the gradient branch measures the element and
// clears the current path. The preserving fill then leaves the path in place for the ink. Zero
// stars stands for the outline picture.
void PaintPart(cairo_t* cr, const Element& e, int stars) {
  if (stars == 0) {
    SetColor(cr, PaleOf(*e.fill));
  } else {
    SetElementFill(cr, e, stars);
  }
  AppendElement(cr, e);
  cairo_fill_preserve(cr);
  InkStroke(cr, e.width > 0 ? e.width : PART_INK);
}

// A width of 0 has two meanings here: an unfilled detail gets the default 6 px stroke, while a
// filled one gets no ink.
void PaintDetail(cairo_t* cr, const Element& e) {
  AppendElement(cr, e);
  if (e.fill) {
    SetColor(cr, *e.fill);
    if (e.width > 0) {
      cairo_fill_preserve(cr);
      InkStroke(cr, e.width);
    } else {
      cairo_fill(cr);
    }
    return;
  }
  InkStroke(cr, e.width > 0 ? e.width : DETAIL_INK);
}

// Unlike a part, a deco with width 0 gets no ink edge. The fill again has to be set before the
// path is appended.
void PaintDeco(cairo_t* cr, const Element& e, int stars) {
  SetElementFill(cr, e, stars);
  AppendElement(cr, e);
  if (e.width > 0) {
    cairo_fill_preserve(cr);
    InkStroke(cr, e.width);
  } else {
    cairo_fill(cr);
  }
}

// Paints `layer` into `target` through the liquid area.
void PaintMasked(cairo_t* target, Canvas& layer, Canvas& shapeMask) {
  cairo_set_source_surface(target, layer.Surface(), 0, 0);
  cairo_mask_surface(target, shapeMask.Surface(), 0, 0);
}

// Colours a whole canvas and cuts it to the liquid area at the end, so the rim shade, the clipped
// decos and the gloss need no clipping of their own. One star gives a flat colour, two add the
// gradient and the rim shade, three add the gloss.
void PaintBody(cairo_t* cr, const LevelDefinition& level, Canvas& shapeMask, int stars) {
  Canvas body(S, S);
  cairo_t* b = body.Cr();
  // The gradient runs over these bounds and not over the canvas, so its end colours fall on the
  // top and bottom of the liquid.
  PixelBounds box = AlphaBounds(shapeMask, AREA_ALPHA);
  if (stars < 2) {
    SetColor(b, level.body);
  } else {
    SetVerticalGradient(b, box.y0, Lighter(level.body, 0.3), box.y1, level.body2.value_or(Darker(level.body, 0.15)));
  }
  cairo_paint(b);
  if (stars >= 2) {
    // Shade just inside the rim: the blurred outside, seen through the area.
    auto rim = SoftAlpha(S, S, 8, [&](cairo_t* r) {
      cairo_set_source_rgba(r, 0, 0, 0, 1);
      cairo_paint(r);
      cairo_set_operator(r, CAIRO_OPERATOR_DEST_OUT);
      cairo_mask_surface(r, shapeMask.Surface(), 0, 0);
    });
    SetColor(b, WithAlpha(Darker(level.body, 0.45), 0.55));
    cairo_mask_surface(b, rim->Surface(), 0, 0);
  }
  ForEach(
      level, [&](const Element& e) { return IsRole(e, ElementRole::Deco) && e.clip && e.star <= stars; },
      [&](const Element& e) { PaintDeco(b, e, stars); });
  if (stars >= 3 && !box.Empty()) {
    // Gloss: a soft band near the upper left and a round glint.
    double w = box.Width(), h = box.Height();
    cairo_save(b);
    cairo_translate(b, box.x0 + w * 0.27, box.y0 + h * 0.33);
    cairo_rotate(b, 0.35);
    cairo_scale(b, std::max(6.0, w * 0.07), std::max(10.0, h * 0.2));
    cairo_arc(b, 0, 0, 1, 0, 6.2832);
    // The path keeps its transformed points after the restore, so the unit circle stays an ellipse
    // while later coordinates are plain pixels again.
    cairo_restore(b);
    SetColor(b, WithAlpha(palette::WHITE, 0.45));
    cairo_fill(b);
    cairo_arc(b, box.x0 + w * 0.27 + std::max(6.0, w * 0.07) * 0.6, box.y0 + h * 0.33 + h * 0.27,
              std::max(4.0, std::min(w, h) * 0.03), 0, 6.2832);
    SetColor(b, WithAlpha(palette::WHITE, 0.6));
    cairo_fill(b);
  }
  PaintMasked(cr, body, shapeMask);
}

// Decos are left out, and the parts behind the liquid are erased under it, so the area stays
// transparent except where a front part or a detail covers it.
std::unique_ptr<Canvas> PaintOutline(const LevelDefinition& level) {
  auto canvas = std::make_unique<Canvas>(S, S);
  cairo_t* cr = canvas->Cr();
  auto shapeMask = PaintShapeMask(level, true);
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Part) && !e.front; },
      [&](const Element& e) { PaintPart(cr, e, 0); });
  // The save and restore bring the operator back to OVER. With DEST_OUT still set, the ring and
  // the front parts would erase instead of paint.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_mask_surface(cr, shapeMask->Surface(), 0, 0);
  cairo_restore(cr);
  PaintShapeInk(cr, level, *shapeMask);
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Part) && e.front; },
      [&](const Element& e) { PaintPart(cr, e, 0); });
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Detail); },
      [&](const Element& e) { PaintDetail(cr, e); });
  return canvas;
}

// The order of the calls is the stacking order. Clipped decos are painted inside PaintBody and so
// end up below the ring and the front parts, while unclipped ones come after both; details go last
// and stay visible over everything else.
std::unique_ptr<Canvas> PaintFull(const LevelDefinition& level, int stars) {
  auto canvas = std::make_unique<Canvas>(S, S);
  cairo_t* cr = canvas->Cr();
  auto shapeMask = PaintShapeMask(level, true);
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Part) && !e.front; },
      [&](const Element& e) { PaintPart(cr, e, stars); });
  PaintBody(cr, level, *shapeMask, stars);
  PaintShapeInk(cr, level, *shapeMask);
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Part) && e.front; },
      [&](const Element& e) { PaintPart(cr, e, stars); });
  ForEach(
      level, [&](const Element& e) { return IsRole(e, ElementRole::Deco) && !e.clip && e.star <= stars; },
      [&](const Element& e) { PaintDeco(cr, e, stars); });
  ForEach(
      level, [](const Element& e) { return IsRole(e, ElementRole::Detail); },
      [&](const Element& e) { PaintDetail(cr, e); });
  return canvas;
}

std::unique_ptr<Canvas> PaintShadow(const LevelDefinition& level) {
  auto canvas = std::make_unique<Canvas>(S, S);
  // The silhouette comes from the one-star picture, so a deco that first appears at two or three
  // stars has no part in the shadow.
  auto full = PaintFull(level, 1);
  PaintSoftShadow(*canvas, *full, 0, SHADOW_DROP, SHADOW_BLUR, WithAlpha(palette::SHADOW, 0.42));
  return canvas;
}

// The area alone, cropped symmetrically about the picture's centre to the
// smallest rectangle holding it (the sprite's pivot is its centre).
std::unique_ptr<Canvas> PaintShape(const LevelDefinition& level) {
  auto mask = PaintShapeMask(level, true);
  PixelBounds box = AlphaBounds(*mask, AREA_ALPHA);
  const int half = S / 2;
  // The upper bounds are inclusive, hence the + 1. With x0 = 100 and x1 = 399 the halves are 156
  // and 144; the larger wins, the canvas becomes 312 px wide and the mask shifts by 156 - 256 =
  // -100. An empty area falls back to the full picture size.
  const int halfWidth = box.Empty() ? half : std::max(half - box.x0, box.x1 + 1 - half);
  const int halfHeight = box.Empty() ? half : std::max(half - box.y0, box.y1 + 1 - half);
  auto canvas = std::make_unique<Canvas>(2 * halfWidth, 2 * halfHeight);
  SetColor(canvas->Cr(), palette::WHITE);
  cairo_mask_surface(canvas->Cr(), mask->Surface(), halfWidth - half, halfHeight - half);
  return canvas;
}

}  // namespace

std::string_view LevelPictureSuffix(LevelPicture picture) {
  switch (picture) {
    case LevelPicture::Outline: return "_outline";
    case LevelPicture::Shape: return "_shape";
    case LevelPicture::Shadow: return "_shadow";
    case LevelPicture::Full1: return "_full1";
    case LevelPicture::Full2: return "_full2";
    case LevelPicture::Full3: return "_full3";
  }
  return "";
}

// Paints from scratch on each call and hands the new canvas to the caller; a value outside the
// enum gives null.
std::unique_ptr<Canvas> PaintLevelPicture(const LevelDefinition& level, LevelPicture picture) {
  switch (picture) {
    case LevelPicture::Outline: return PaintOutline(level);
    case LevelPicture::Shape: return PaintShape(level);
    case LevelPicture::Shadow: return PaintShadow(level);
    case LevelPicture::Full1: return PaintFull(level, 1);
    case LevelPicture::Full2: return PaintFull(level, 2);
    case LevelPicture::Full3: return PaintFull(level, 3);
  }
  return nullptr;
}

namespace {

// Art inside the margins the finished-picture check asks for.
bool FitsMargins(PixelBounds box) {
  // The upper bounds are inclusive: column 491 is the last one allowed, leaving 492 to 511 free,
  // and row 475 is the last one allowed.
  return box.x0 >= EDGE_MARGIN && box.y0 >= EDGE_MARGIN && box.x1 < S - EDGE_MARGIN && box.y1 < S - BOTTOM_MARGIN;
}

// How much the drawing must shrink about the centre to keep its margins.
double ShrinkToMargins(PixelBounds box) {
  // Divides the room on each side by how far the art reaches from the centre. The tightest side
  // decides, and starting from 1 means the result never enlarges. Art down to row 499 reaches 244
  // px where 220 are available, giving about 0.90. The box must span the centre, which centring
  // the liquid area first provides.
  const double c = S / 2.0;
  const double available[] = {c - EDGE_MARGIN, c - EDGE_MARGIN, c - EDGE_MARGIN, c - BOTTOM_MARGIN};
  const double used[] = {c - box.x0, box.x1 + 1 - c, c - box.y0, box.y1 + 1 - c};
  double factor = 1;
  for (int side = 0; side < 4; ++side) factor = std::min(factor, available[side] / used[side]);
  return factor;
}

}  // namespace

// Moving comes first, since scaling about the picture's centre then keeps the area centred. A
// level without any liquid area is left unchanged.
void CentreOnLiquidArea(LevelDefinition& level) {
  PixelBounds area = AlphaBounds(*PaintShapeMask(level, true), AREA_ALPHA);
  if (area.Empty()) return;
  // Whole pixels keep the edges' antialiasing as drawn.
  const double dx = std::round(S / 2.0 - (area.x0 + area.x1 + 1) / 2.0);
  // Rows 100 to 299 have their middle at 200 and move by 56. An area with an odd number of rows
  // stays half a pixel off, which the shape's crop absorbs by taking the larger half.
  const double dy = std::round(S / 2.0 - (area.y0 + area.y1 + 1) / 2.0);
  for (Element& e : level.elements) e.geometry = Translated(e.geometry, dx, dy);
  // Ink widths do not shrink with the drawing, so a few rounds may be needed.
  for (int round = 0; round < 8; ++round) {
    // The three-star picture is measured because it shows the decos of the lower star counts too.
    // The alpha limit of 8 takes in faint edge pixels and matches the one in CheckFinishedPicture.
    PixelBounds art = AlphaBounds(*PaintFull(level, 3), 8);
    if (art.Empty() || FitsMargins(art)) return;
    // The extra half percent makes up for ink that keeps its width. Geometry reaching 237 px plus
    // a 9 px ring makes 246 against 236 available: the bare factor would leave about 236.4, this
    // one about 235.2.
    const double factor = ShrinkToMargins(art) * 0.995;
    for (Element& e : level.elements) e.geometry = Scaled(e.geometry, {S / 2.0, S / 2.0}, factor);
  }
}

std::vector<std::string> CheckShapePicture(const LevelDefinition& level, Canvas& shape) {
  std::vector<std::string> problems;
  // Anything but exactly one region is reported, zero included. Holes need their own count,
  // because a ring-shaped area is a single region and would pass this test.
  const int regions = CountOpaqueRegions(shape, AREA_ALPHA);
  if (regions != 1) {
    problems.push_back(level.source + ": the liquid area has " + std::to_string(regions) +
                       " separate regions; it must be one");
  }
  const int holes = CountEnclosedHoles(shape, AREA_ALPHA);
  if (holes != 0) {
    problems.push_back(level.source + ": the liquid area has " + std::to_string(holes) +
                       " hole(s); it must be one closed region");
  }
  return problems;
}

std::vector<std::string> CheckFinishedPicture(const LevelDefinition& level, Canvas& full3) {
  std::vector<std::string> problems;
  // Pieces joined merely by a faint edge count as separate here, since pixels count from half
  // coverage, while the margins below are measured from alpha 8.
  const int pieces = CountOpaqueRegions(full3, 128);
  if (pieces != 1) {
    problems.push_back(level.source + ": the finished picture falls into " + std::to_string(pieces) +
                       " pieces; everything must touch");
  }
  PixelBounds box = AlphaBounds(full3, 8);
  if (!box.Empty() && !FitsMargins(box)) {
    problems.push_back(level.source + ": the art reaches the picture's edge (bounds " + std::to_string(box.x0) + "," +
                       std::to_string(box.y0) + " to " + std::to_string(box.x1) + "," + std::to_string(box.y1) +
                       "); keep " + std::to_string(EDGE_MARGIN) + " px free, " + std::to_string(BOTTOM_MARGIN) +
                       " px below");
  }
  return problems;
}

}  // namespace art
