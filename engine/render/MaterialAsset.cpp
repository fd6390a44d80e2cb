/*
 * Turns the text of a material file into a Material in two stages. Bad JSON or a root that is not
 * an object ends the load with a null result, while a bad entry further in is logged and left out,
 * so the rest of the material still loads. The resource loader specialisation at the end reads the
 * file and hands its text to the same parser.
 */
#include "engine/render/MaterialAsset.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/Resources.h"
#include "engine/render/Shader.h"
#include "engine/sprite/Texture.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 1> MATERIAL_EXTENSIONS{".mat"};

// Leaves `color` untouched when it returns false. Three channels get alpha 1, so [1, 0.5, 0] reads
// as (1, 0.5, 0, 1); values are not clamped here.
bool ReadColor(const nlohmann::json& value, Color& color) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  // Types are checked first because get<float>() throws on a value that is not a number.
  for (const auto& channel : value) {
    if (!channel.is_number()) return false;
  }
  color = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
           value.size() == 4 ? value[3].get<float>() : 1.0f};
  return true;
}

// A missing section is empty; one that is not an object is logged and skipped.
nlohmann::json Section(const nlohmann::json& json, const char* key, const std::string& context) {
  auto it = json.find(key);
  if (it == json.end()) return nlohmann::json::object();
  if (it->is_object()) return *it;
  LogError("Material: " + context + ": \"" + key + "\" is not an object");
  return nlohmann::json::object();
}

}  // namespace

std::shared_ptr<Material> ParseMaterial(std::string_view text, std::string name, std::string_view where) {
  std::optional<nlohmann::json> parsed = ParseJson(text, "Material " + std::string(where));
  if (!parsed) return nullptr;
  nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    LogError("Material: " + std::string(where) + " is not a JSON object");
    return nullptr;
  }
  std::string context(where);
  auto material = std::make_shared<Material>(std::string(SHADER_SPRITE_DEFAULT), std::move(name));
  // A missing shader is not an error and silently keeps the default set above; only a present but
  // unusable one is logged.
  if (auto shader = json.find("shader"); shader != json.end()) {
    if (shader->is_string() && Shader::Exists(shader->get<std::string>())) {
      material->SetShader(shader->get<std::string>());
    } else {
      LogError("Material: " + context + ": unknown shader " + QuoteValueForLog(*shader) + ", using " +
               std::string(SHADER_SPRITE_DEFAULT));
    }
  }
  // The section needs a named local: items() only refers to the object it walks, so a temporary
  // would be gone before the loop ran.
  const nlohmann::json floats = Section(json, "floats", context);
  for (auto& [key, value] : floats.items()) {
    if (value.is_number()) {
      material->SetFloat(key, value.get<float>());
    } else {
      LogError("Material: " + context + ": float \"" + key + "\" is not a number");
    }
  }
  const nlohmann::json colors = Section(json, "colors", context);
  for (auto& [key, value] : colors.items()) {
    Color color;
    if (ReadColor(value, color)) {
      material->SetColor(key, color);
    } else {
      LogError("Material: " + context + ": colour \"" + key + "\" is not [r, g, b] or [r, g, b, a]");
    }
  }
  const nlohmann::json textures = Section(json, "textures", context);
  for (auto& [key, value] : textures.items()) {
    // A value that is not a string becomes a null texture too, so both failures share one log line
    // below.
    std::shared_ptr<Texture> texture = value.is_string() ? Resources::Load<Texture>(value.get<std::string>()) : nullptr;
    if (texture) {
      material->SetTexture(key, std::move(texture));
    } else {
      LogError("Material: " + context + ": texture \"" + key + "\" names no picture (" + QuoteValueForLog(value) + ")");
    }
  }
  return material;
}

std::span<const std::string_view> ResourceLoader<Material>::Extensions() { return MATERIAL_EXTENSIONS; }

std::shared_ptr<Material> ResourceLoader<Material>::FromFile(const std::filesystem::path& file, std::string_view name) {
  // An unreadable file goes on as empty text, leaving the parser to decide the result.
  return ParseMaterial(ReadWholeFile(file).value_or(""), std::string(name), file.string());
}

}  // namespace engine
