/*
 * Flushes Emscripten's in-memory files to the browser's persistent store, merging overlapping
 * requests.
 */
#include "engine/io/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Module.dataSync tells the page (and its tests) whether a sync is pending.
EM_JS(void, SyncBrowserDataFolder, (), {
  const sync = Module.dataSync || (Module.dataSync = {running : false, again : false, done : 0});
  if (sync.running) {
    // The running sync may have missed the newest write, so one more is noted; several calls
    // meanwhile still cause a single rerun.
    sync.again = true;
    return;
  }
  const run = function() {
    sync.running = true;
    sync.again = false;
    FS.syncfs(
        false, function(error) {
          sync.running = false;
          if (error) console.warn("Saving the data folder failed: " + error);
          sync.done++;
          if (sync.again) run();
        });
  };
  run();
});
#endif

namespace engine {

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
  SyncBrowserDataFolder();
#endif
}

}  // namespace engine
