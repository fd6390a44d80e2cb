#pragma once
// Sorting layers by name, drawn in the order listed ("Default" unless the game
// sets its own list). A renderer in a later layer is drawn over one in an
// earlier layer whatever their order within the layer.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  static constexpr std::string_view DEFAULT = "Default";

  // Replaces the list; "Default" is added at the front when missing.
  static void SetLayers(std::vector<std::string> names);
  static const std::vector<std::string>& layers();
  // Position in the draw order; -1 when no layer has that name.
  static int ValueOf(std::string_view name);
};

}  // namespace engine
