#pragma once
// The mark on each liquid's drop that tells it apart by shape as well as by
// colour: a fruit slice, berries, a leaf, bubbles, a honeycomb.
#include <cairo.h>

#include "tools/art/Color.h"

namespace art {

enum class Emblem { Wave, Slice, Strawberry, Grapes, Leaf, Fizz, Spots, Berries, Bubble, Honeycomb };

// Paints `emblem` about `size` px across, centred at (cx, cy); `tint` is the
// liquid's colour, for the pieces drawn in it.
void PaintEmblem(cairo_t* cr, Emblem emblem, double cx, double cy, double size, Rgba tint);

}  // namespace art
