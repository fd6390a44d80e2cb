#pragma once
// What the player sees of the fill against what the score counts: the liquid
// surface's height inside the shape's drawn pixels, both as fractions of the
// shape (0 empty, 1 at its top). A shape whose picture carries empty rows or
// whose liquid starts off its bottom shows one fill and scores another.

class PopupIngame;

struct StageFill {
  float scored = 0;   // the fill the score will round, uncapped
  float visible = 0;  // the surface inside the drawn shape, 0..1

  // The gap a player would see: the score beyond a full shape counts as full.
  float Gap() const;
};

// Nothing (both 0) before the session has a shape and a liquid.
StageFill MeasureStageFill(const PopupIngame& session);
