#include "engine/nrbf/Binding.h"

namespace engine::nrbf::detail {

std::string Found(const Value& value) {
  if (std::holds_alternative<Null>(value)) return "null";
  if (const auto* primitive = std::get_if<Primitive>(&value)) return std::string(Name(TypeOf(*primitive)));
  const Object* object = std::get<Object*>(value);
  if (const auto* classObject = object->As<ClassObject>()) return "class " + classObject->layout->name;
  if (object->As<StringObject>()) return "a string";
  if (const auto* array = object->As<PrimitiveArray>()) return std::string(Name(TypeOf(array->items))) + "[]";
  return "an array of " + object->As<ObjectArray>()->elementType.Describe();
}

}  // namespace engine::nrbf::detail
