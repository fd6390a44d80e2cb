#pragma once
// The analytics events the game reports. The events of the player record are
// here; they reach no service until one is attached, and nothing the game
// decides depends on them.
class LogManager {
 public:
  // The first finish of a level with that many stars.
  static void NumStarsByLevel(int levelId, int star);
};
