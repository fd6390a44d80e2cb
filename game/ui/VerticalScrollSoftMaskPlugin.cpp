/*
 * Finds the ScrollRect on its own object and passes it, with the configured band height, to
 * VerticalScrollSoftMask, which does the fading.
 */
#include "game/ui/VerticalScrollSoftMaskPlugin.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/VerticalScrollSoftMask.h"

void VerticalScrollSoftMaskPlugin::Configure(const engine::Properties& properties) {
  edge_size = properties.Float("edge_size", edge_size);
}

void VerticalScrollSoftMaskPlugin::Awake() {
  if (!scroll_rect) scroll_rect = GetComponent<engine::ScrollRect>();
  if (!scroll_rect) {
    engine::LogWarning("VerticalScrollSoftMaskPlugin on " + gameObject()->HierarchyPath() + ": needs a ScrollRect");
  }
}

// Can be called after every refill, as Create starts over on a prepared view; without a ScrollRect
// it does nothing.
void VerticalScrollSoftMaskPlugin::Reapply() {
  // A screen may fill its list while it wakes, before this child has.
  if (!scroll_rect) scroll_rect = GetComponent<engine::ScrollRect>();
  if (engine::ScrollRect* scrollView = scroll_rect.Get()) VerticalScrollSoftMask::Create(*scrollView, edge_size);
}
