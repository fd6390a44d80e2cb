#pragma once
// The two loops that follow a pour. The game plays them faster as the hold
// or the pour goes on (the pump from a standstill to twice its speed, the
// water from its own speed to three times it), so both keep their energy
// where it still sounds right when every frequency is scaled that much.
#include "tools/sound/Synth.h"

namespace synth {

// Liquid running into the shape: a soft trickle of filtered noise under many
// small bubbles and a few droplet plinks, nearly all of it below 2.5 kHz.
Buffer WaterRunning();

// The pump: four strokes, each an air push, a knock at its end, a gurgle of
// the liquid it moves and a quieter draw back with a valve tick.
Buffer PumpStrokes();

}  // namespace synth
