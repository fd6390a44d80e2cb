#pragma once
// Materials as resources: a ".mat" file holding JSON, for example
//   {"shader": "UI/LiquidMask",
//    "floats": {"_Outline": 1}, "colors": {"_Color": [1, 0.5, 0, 1]},
//    "textures": {"_MainTex": "Liquids/water", "_Mask": "Masks/cat"}}
// Textures are resource paths. Unknown shaders and missing textures are logged
// with the file and the key; the material still loads.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<Material> {
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Material> FromFile(const std::filesystem::path& file, std::string_view name);
};

// nullptr (logged with `where`) when the text is not a material object.
std::shared_ptr<Material> ParseMaterial(std::string_view json, std::string name, std::string_view where);

}  // namespace engine
