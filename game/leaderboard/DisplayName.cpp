#include "game/leaderboard/DisplayName.h"

namespace MyUtils {

std::string ShownName(const std::string& name) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size(); ++at) {
    // Counts the first byte of each UTF-8 character.
    if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
    if (characters == MAX_SHOWN_CHARACTERS) return name.substr(0, at) + "\u2026";
    ++characters;
  }
  return name;
}

}  // namespace MyUtils
