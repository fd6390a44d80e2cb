// Streams written by .NET itself: the reader must understand them, and the
// writer must give the same bytes back.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

// Reads five .NET streams into graphs, checks objects, ids, layouts and values against known
// contents, then writes each graph back and compares the bytes. ReadFixture supplies the graph;
// MemberOf finds a class member by name, and PrimitiveOf, ObjectOf, TextOf and ItemsOf turn its
// value into something to compare. References into a graph are good only while that graph lives,
// so the tests keep it in a local variable.
const Value& MemberOf(const Object& object, std::string_view name) {
  const auto* classObject = object.As<ClassObject>();
  EXPECT_NE(classObject, nullptr);
  const Value* value = classObject->Member(name);
  EXPECT_NE(value, nullptr) << name;
  // Static, so the reference returned for a missing member stays valid after the call.
  static const Value NONE;
  return value ? *value : NONE;
}

// Unwraps two variants, Value and then Primitive, and converts nothing: a UInt32 member such as
// width asked for as std::int32_t is a failure. T{} then lets the test go on to its other checks.
template <class T>
T PrimitiveOf(const Object& object, std::string_view name) {
  const auto* primitive = std::get_if<Primitive>(&MemberOf(object, name));
  if (!primitive || !std::holds_alternative<T>(*primitive)) {
    ADD_FAILURE() << name << " is not of the expected type";
    return T{};
  }
  return std::get<T>(*primitive);
}

// For values that must refer to an object. Where null is a valid answer, as for a tile's entity,
// the tests look at the variant itself.
const Object& ObjectOf(const Value& value) {
  const auto* object = std::get_if<Object*>(&value);
  EXPECT_TRUE(object && *object);
  return **object;
}

// The marker keeps an object that is no string apart from an empty string, which several fixtures
// hold.
std::string TextOf(const Value& value) {
  const auto* string = ObjectOf(value).As<StringObject>();
  return string ? string->text : "<no string>";
}

// The array keeps its items in a std::pmr::vector, which is another type than the std::vector the
// tests compare with, so they are copied. The copy also outlives the graph.
template <class T>
std::vector<T> ItemsOf(const Object& object, std::string_view name) {
  const auto* array = ObjectOf(MemberOf(object, name)).As<PrimitiveArray>();
  const auto* items = array ? std::get_if<std::pmr::vector<T>>(&array->items) : nullptr;
  if (!items) {
    ADD_FAILURE() << name << " is no array of the expected type";
    return {};
  }
  return {items->begin(), items->end()};
}

// After a failure the graph is empty, so each caller starts with an ASSERT on root: an EXPECT
// would go on and follow a null pointer.
Graph ReadFixture(const std::string& name) {
  auto read = Read(nrbf_test::Fixture(name));
  if (!read.ok()) {
    ADD_FAILURE() << name << ": " << read.error().ToString();
    return {};
  }
  return std::move(read.value());
}

TEST(Fixtures, EveryPrimitiveType) {
  Graph graph = ReadFixture("primitives.dat");
  ASSERT_NE(graph.root, nullptr);
  const Object& root = *graph.root;
  EXPECT_EQ(root.id, 1);
  EXPECT_EQ(root.As<ClassObject>()->layout->name, "TestData.Primitives");
  EXPECT_EQ(root.As<ClassObject>()->layout->library, nrbf_test::PROGRAM);
  EXPECT_EQ(PrimitiveOf<bool>(root, "bool_v"), true);
  EXPECT_EQ(PrimitiveOf<std::uint8_t>(root, "byte_v"), 75);
  EXPECT_EQ(PrimitiveOf<std::int8_t>(root, "sbyte_v"), -39);
  EXPECT_EQ(PrimitiveOf<std::int16_t>(root, "short_v"), -30754);
  EXPECT_EQ(PrimitiveOf<std::uint16_t>(root, "ushort_v"), 61937);
  EXPECT_EQ(PrimitiveOf<std::int32_t>(root, "int_v"), -2019964829);
  EXPECT_EQ(PrimitiveOf<std::uint32_t>(root, "uint_v"), 4082738291u);
  EXPECT_EQ(PrimitiveOf<std::int64_t>(root, "long_v"), -9122372936854775843);
  EXPECT_EQ(PrimitiveOf<std::uint64_t>(root, "ulong_v"), 17446744973709521615u);
  EXPECT_FLOAT_EQ(PrimitiveOf<float>(root, "float_v"), 745.01f);
  EXPECT_DOUBLE_EQ(PrimitiveOf<double>(root, "double_v"), 829.0192);
  EXPECT_EQ(PrimitiveOf<Decimal>(root, "decimal_v").Text(), "4310865659943.575646355933126");
  EXPECT_EQ(PrimitiveOf<DateTime>(root, "datetime_v"), (DateTime{1010101010, DateTimeKind::Local}));
  EXPECT_EQ(PrimitiveOf<TimeSpan>(root, "timespan_v").ticks, 324161010);
  // The file goes on after MessageEnd with leftovers of a longer stream.
  EXPECT_EQ(graph.streamSize, 352u);
  EXPECT_GT(nrbf_test::Fixture("primitives.dat").size(), graph.streamSize);
}

TEST(Fixtures, PrimitiveArrays) {
  Graph graph = ReadFixture("primitive_arrays.dat");
  ASSERT_NE(graph.root, nullptr);
  const Object& root = *graph.root;
  EXPECT_EQ(ItemsOf<bool>(root, "bools"), (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(ItemsOf<std::uint8_t>(root, "bytes"), (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ItemsOf<std::int16_t>(root, "shorts"), (std::vector<std::int16_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ItemsOf<std::int32_t>(root, "ints"), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ItemsOf<std::uint64_t>(root, "ulongs"), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ItemsOf<float>(root, "floats"), (std::vector<float>{10.827f, 11.827f, 12.827f, 13.827f, 14.827f}));
  EXPECT_EQ(ItemsOf<double>(root, "doubles")[0], 8.29);
  const auto decimals = ItemsOf<Decimal>(root, "decimals");
  ASSERT_EQ(decimals.size(), 5u);
  EXPECT_EQ(decimals[0].Text(), "100.10101010101");
  EXPECT_EQ(decimals[4].Text(), "104.10101010101");
  const auto dates = ItemsOf<DateTime>(root, "datetimes");
  ASSERT_EQ(dates.size(), 5u);
  EXPECT_EQ(dates[4], (DateTime{1000050, DateTimeKind::Local}));
  const auto spans = ItemsOf<TimeSpan>(root, "timespans");
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(spans[3].ticks, 30);
  // decimal[], DateTime[] and TimeSpan[] fields are declared as system classes.
  const ClassLayout& layout = *root.As<ClassObject>()->layout;
  EXPECT_EQ(layout.members[layout.IndexOf("ints")].type, MemberType::ArrayOf(PrimitiveType::Int32));
  EXPECT_EQ(layout.members[layout.IndexOf("decimals")].type.binaryType, BinaryType::SystemClass);
  EXPECT_EQ(layout.members[layout.IndexOf("decimals")].type.className, "System.Decimal[]");
}

TEST(Fixtures, StringArrayWithNullsAndBackReferences) {
  Graph graph = ReadFixture("string_array.dat");
  ASSERT_NE(graph.root, nullptr);
  const auto* array = graph.root->As<ObjectArray>();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->shape.length, 9);
  EXPECT_EQ(array->elementType.binaryType, BinaryType::String);
  // "Hello World", "This is a test string", null, "", null × 3, back to 0, back to 3.
  ASSERT_EQ(array->items.size(), 5u);
  EXPECT_EQ(TextOf(*array->At(0)), "Hello World");
  EXPECT_EQ(TextOf(*array->At(1)), "This is a test string");
  // At takes a position in the whole array and not an index into items, so a null position gives a
  // null pointer.
  EXPECT_EQ(array->At(2), nullptr);
  EXPECT_EQ(TextOf(*array->At(3)), "");
  for (int empty : {4, 5, 6}) EXPECT_EQ(array->At(empty), nullptr);
  // Pointers are compared, not texts: a back reference must lead to the very object read before,
  // or the writer could not give it back as a reference.
  EXPECT_EQ(std::get<Object*>(*array->At(7)), std::get<Object*>(*array->At(0)));
  EXPECT_EQ(std::get<Object*>(*array->At(8)), std::get<Object*>(*array->At(3)));
}

TEST(Fixtures, EmptyString) {
  Graph graph = ReadFixture("empty_string.dat");
  ASSERT_NE(graph.root, nullptr);
  EXPECT_EQ(graph.root->As<ClassObject>()->layout->name, "TestData.Entity");
  EXPECT_EQ(TextOf(MemberOf(*graph.root, "entityName")), "");
  EXPECT_EQ(PrimitiveOf<std::int32_t>(*graph.root, "level"), 1);
  EXPECT_EQ(PrimitiveOf<std::uint64_t>(*graph.root, "xp"), 2u);
}

TEST(Fixtures, GameDataListStructsAndIdGaps) {
  Graph graph = ReadFixture("game_data.dat");
  ASSERT_NE(graph.root, nullptr);
  const Object& root = *graph.root;
  EXPECT_EQ(root.As<ClassObject>()->layout->name, "TestData.GameData");

  const Object& map = ObjectOf(MemberOf(root, "map"));
  EXPECT_EQ(map.id, 3);
  EXPECT_EQ(PrimitiveOf<std::uint32_t>(map, "width"), 10u);
  EXPECT_EQ(PrimitiveOf<std::uint32_t>(map, "height"), 10u);
  const auto* tiles = ObjectOf(MemberOf(map, "tiles")).As<ObjectArray>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->shape.kind, ArrayKind::Rectangular);
  EXPECT_EQ(tiles->shape.Lengths(), (std::vector<std::int32_t>{10, 10}));
  ASSERT_EQ(tiles->items.size(), 100u);
  const Object& firstTile = ObjectOf(tiles->items[0].value);
  // Inline structs have negative ids in .NET streams. The sign has to survive, because a later
  // ClassWithId names its layout through the id of an earlier object.
  EXPECT_EQ(firstTile.id, -7);
  EXPECT_TRUE(firstTile.As<ClassObject>()->valueType);
  EXPECT_EQ(PrimitiveOf<std::int32_t>(firstTile, "tile_id"), 5);
  EXPECT_TRUE(std::holds_alternative<Null>(MemberOf(firstTile, "entity")));
  // The second tile reuses the first one's layout (ClassWithId).
  EXPECT_EQ(ObjectOf(tiles->items[1].value).As<ClassObject>()->layout, firstTile.As<ClassObject>()->layout);

  // List<Entity>: _items is a BinaryArray of 4 with a two-null tail, _size 2.
  const Object& list = ObjectOf(MemberOf(root, "entities"));
  // The generic List comes from the system library, so its record names no library, unlike those
  // of the TestData classes.
  EXPECT_TRUE(list.As<ClassObject>()->layout->IsSystemClass());
  EXPECT_EQ(PrimitiveOf<std::int32_t>(list, "_size"), 2);
  const auto* items = ObjectOf(MemberOf(list, "_items")).As<ObjectArray>();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->shape.length, 4);
  ASSERT_EQ(items->items.size(), 2u);
  const Object& first = ObjectOf(items->items[0].value);
  const Object& second = ObjectOf(items->items[1].value);
  // Ids stay as the file has them, gaps included. Numbered afresh, the objects would be written
  // with other bytes.
  EXPECT_EQ(first.id, 31);
  EXPECT_EQ(second.id, 86);
  EXPECT_EQ(first.As<ClassObject>()->layout, second.As<ClassObject>()->layout);
  // Both names are one string object; equal text alone would not show that.
  EXPECT_EQ(std::get<Object*>(MemberOf(first, "entityName")), std::get<Object*>(MemberOf(second, "entityName")));
  EXPECT_EQ(ObjectOf(MemberOf(first, "entityName")).id, 111);
  EXPECT_EQ(TextOf(MemberOf(first, "entityName")), "");

  // Tiles point at the same entities the list holds.
  int tilesWithEntity = 0;
  for (const ArrayItem& tile : tiles->items) {
    const Value& entity = MemberOf(ObjectOf(tile.value), "entity");
    if (const auto* object = std::get_if<Object*>(&entity)) {
      EXPECT_TRUE(*object == &first || *object == &second);
      ++tilesWithEntity;
    }
  }
  // Without the count the loop would also pass if every tile had lost its entity.
  EXPECT_EQ(tilesWithEntity, 2);
}

TEST(Fixtures, WrittenBackByteForByte) {
  for (const char* name :
       {"primitives.dat", "primitive_arrays.dat", "string_array.dat", "empty_string.dat", "game_data.dat"}) {
    SCOPED_TRACE(name);
    const std::string bytes = nrbf_test::Fixture(name);
    auto read = Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    // Write gets nothing but the graph, so ids, shared layouts, references and runs of nulls must
    // all have been kept by the reader for the bytes to agree.
    const std::string written = Write(read.value());
    // The cut at streamSize leaves out what follows the stream in a fixture file, such as the
    // leftovers in primitives.dat.
    EXPECT_EQ(written, bytes.substr(0, read.value().streamSize));
  }
}

}  // namespace
}  // namespace engine::nrbf
