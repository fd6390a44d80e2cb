#pragma once
// The pictures the level grid of a category will show for the player's
// progress (each passed level's finished picture for its stars, the next
// level's outline), decoded one a frame while the categories screen waits
// for a choice. They stay among the recently used pictures, so the grid
// opens without decoding them; the player record is only read.
#include "engine/core/Sequence.h"

engine::Sequence DecodeGridPictures(int category);
