#pragma once
// Where a game's shipped resources are: found from the folder of its
// executable, never from the working folder. A layout is one folder that
// holds "assets" (the shipped resources) and "generated" (pictures and
// sounds made when the game is built):
//   installed    <prefix>/bin/<game>  →  <prefix>/share/<package>/
//   build tree   <build>/bin/<game>   →  <build>/  (its "assets" links to the sources')
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class ResourceLayout {
 public:
  static constexpr std::string_view ASSETS = "assets";
  static constexpr std::string_view GENERATED = "generated";

  // The layout folders for an executable in `executableFolder`, in the order
  // they are tried.
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder,
                                                       std::string_view package);
  // The first candidate that has an assets folder.
  static std::optional<std::filesystem::path> Find(const std::filesystem::path& executableFolder,
                                                   std::string_view package);
  // The resource roots in search order: `assetsOverride` when it names any
  // folder, otherwise the layout's assets; then the layout's generated
  // content. Without a layout only the override is left.
  static std::vector<std::filesystem::path> Roots(const std::optional<std::filesystem::path>& layout,
                                                  std::span<const std::filesystem::path> assetsOverride);
};

}  // namespace engine
