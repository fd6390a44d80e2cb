/*
 * Holds the one shared set of hooks, created on first use.
 */
#include "game/delivery/DeliveryHooks.h"

DeliveryHooks& DeliveryHooks::Get() {
  static DeliveryHooks hooks;
  return hooks;
}
