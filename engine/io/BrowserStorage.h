#pragma once
// In the browser the data folder lives in IndexedDB (the page mounts IDBFS
// there); what is written reaches the database only with a sync. A sync
// runs after each atomic save: one at a time, and one more afterwards when
// saves came in meanwhile. Elsewhere files are on disk already: nothing to do.
namespace engine {

void PersistDataFolder();

}  // namespace engine
