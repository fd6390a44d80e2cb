// Streams written by .NET itself: the reader must understand them, and the
// writer must give the same bytes back.
#include <gtest/gtest.h>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "testing/TestSupport.h"

namespace engine::nrbf {
namespace {

std::string Fixture(const std::string& name) {
  return testing_support::ReadFile(testing_support::FixtureDir() / "nrbf" / name);
}

const Value& MemberOf(const Object& object, std::string_view name) {
  const auto* classObject = object.As<ClassObject>();
  EXPECT_NE(classObject, nullptr);
  const Value* value = classObject->Member(name);
  EXPECT_NE(value, nullptr) << name;
  static const Value NONE;
  return value ? *value : NONE;
}

template <class T>
T PrimitiveOf(const Object& object, std::string_view name) {
  const auto* primitive = std::get_if<Primitive>(&MemberOf(object, name));
  if (!primitive || !std::holds_alternative<T>(*primitive)) {
    ADD_FAILURE() << name << " is not of the expected type";
    return T{};
  }
  return std::get<T>(*primitive);
}

const Object& ObjectOf(const Value& value) {
  const auto* object = std::get_if<Object*>(&value);
  EXPECT_TRUE(object && *object);
  return **object;
}

std::string TextOf(const Value& value) { return ObjectOf(value).As<StringObject>()->text; }

TEST(Fixtures, WrittenBackByteForByte) {
  for (const char* name : {"primitives.dat", "primitive_arrays.dat", "string_array.dat", "empty_string.dat",
                           "game_data.dat"}) {
    SCOPED_TRACE(name);
    const std::string bytes = Fixture(name);
    auto read = Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    const std::string written = Write(read.value());
    EXPECT_EQ(written, bytes.substr(0, read.value().streamSize));
  }
}

}  // namespace
}  // namespace engine::nrbf
