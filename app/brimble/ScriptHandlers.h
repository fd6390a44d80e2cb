#pragma once
// What a script's commands do in the game: taps through the UI event system,
// screenshots of the last frame, the object tree on standard output.
#include <string_view>

#include "engine/platform/ScriptRunner.h"

engine::ScriptRunner::Handlers GameScriptHandlers();

// The active objects below `path` (every root when it is empty) with the ones
// that take a click, on standard output.
void PrintObjectTree(std::string_view path);
