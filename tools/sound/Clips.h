#pragma once
// Every clip the game plays, by its resource name under "Sounds/".
#include <string_view>
#include <vector>

#include "tools/sound/Synth.h"

namespace synth {

struct Clip {
  std::string_view name;  // "bg_01", "Water bubbling", ...
  bool loop;              // played looping: starts where it ends
  Buffer (*render)();
};

const std::vector<Clip>& Clips();

// The menu and level music, the one clip measured against all others.
inline constexpr std::string_view MUSIC_CLIP = "bg_01";

// Renders a clip ready to ship: a one-shot fades out over its last
// milliseconds so ringing voices cut at its end do not click.
Buffer RenderClip(const Clip& clip);

// The menu and level music: the written piece (Score.h), one loop.
Buffer RenderMusic();

}  // namespace synth
