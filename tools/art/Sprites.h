#pragma once
// The look shared by every interface sprite: raised tiles and pills with a
// lip and a soft shadow, white glyphs with ink edges, gold pieces.
#include "tools/art/Canvas.h"

namespace art {

// A raised slab: its darker lip `lip` below the face, and the face lit from the top.
void PaintSlab(cairo_t* cr, double x, double y, double w, double h, double radius, double lip, Rgba color);

// A raised rounded tile: soft shadow, ink edge, a darker lip at the bottom
// and a light top, in the given colour.
void PaintTile(Canvas& canvas, double x, double y, double w, double h, double radius, Rgba color);

// Fills the current path white (or `color`) with an ink edge of `ink` px.
void PaintGlyph(cairo_t* cr, double ink, Rgba color = palette::WHITE);

// Fills the current path with a top-lit gradient between y0 and y1 and inks it.
void PaintShaded(cairo_t* cr, double y0, double y1, Rgba color, double ink);

// Drop shadow under everything drawn on the canvas so far.
void AddDropShadow(Canvas& canvas, double drop = 5, int blur = 5);

// A question mark of the given height centred at (cx, cy), as one closed path.
void QuestionMarkPath(cairo_t* cr, double cx, double cy, double height);

// Gold and ink pieces reused by several sprites.
void CrownPath(cairo_t* cr, double cx, double cy, double width);
void DropPath(cairo_t* cr, double cx, double cy, double height);
void HeartPath(cairo_t* cr, double cx, double cy, double width);

}  // namespace art
