/*
 * Keeps a process-wide map from screen id to its entry, which modules fill through Register and
 * callers query through Find.
 */
#include "game/shell/ScreenRegistry.h"

#include <map>

namespace {

// Being local to the function, the map is built on first use, whichever caller comes first.
std::map<int, ScreenEntry>& Entries() {
  static std::map<int, ScreenEntry> entries;
  return entries;
}

}  // namespace

namespace ScreenRegistry {

void Register(int popupType, ScreenEntry entry) { Entries()[popupType] = std::move(entry); }

// The pointer leads into the map. Registering other ids leaves it valid; Clear does not.
const ScreenEntry* Find(int popupType) {
  auto found = Entries().find(popupType);
  return found == Entries().end() ? nullptr : &found->second;
}

void Clear() { Entries().clear(); }

}  // namespace ScreenRegistry
