// Streams written by .NET read straight into bound records, and a record
// written back as .NET wrote it.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/nrbf/Binding.h"
#include "engine/nrbf/Reader.h"

namespace engine::nrbf {
namespace {

// Reads .NET's own streams straight into bound records, checks known values and, for the
// primitives, compares what WriteRecord gives with the file's bytes. Bindings tie stream members
// such as bool_v to C++ fields with names of their own. GameData, EntityList and Entity nest, so
// one ReadRecord call fills all three through their bindings, while stream members that no binding
// names are skipped.
struct Primitives {
  bool boolV = false;
  std::uint8_t byteV = 0;
  std::int8_t sbyteV = 0;
  std::int16_t shortV = 0;
  std::uint16_t ushortV = 0;
  std::int32_t intV = 0;
  std::uint32_t uintV = 0;
  std::int64_t longV = 0;
  std::uint64_t ulongV = 0;
  float floatV = 0;
  double doubleV = 0;
  Decimal decimalV;
  DateTime datetimeV;
  TimeSpan timespanV;

  static const RecordBinding<Primitives>& Binding() {
    // The order must be the file's. Reading finds members by name and would not mind, but writing
    // follows this list, so two swapped entries would still load and then fail the byte
    // comparison.
    static const RecordBinding<Primitives> binding("TestData.Primitives", {
                                                                              {"bool_v", &Primitives::boolV},
                                                                              {"byte_v", &Primitives::byteV},
                                                                              {"sbyte_v", &Primitives::sbyteV},
                                                                              {"short_v", &Primitives::shortV},
                                                                              {"ushort_v", &Primitives::ushortV},
                                                                              {"int_v", &Primitives::intV},
                                                                              {"uint_v", &Primitives::uintV},
                                                                              {"long_v", &Primitives::longV},
                                                                              {"ulong_v", &Primitives::ulongV},
                                                                              {"float_v", &Primitives::floatV},
                                                                              {"double_v", &Primitives::doubleV},
                                                                              {"decimal_v", &Primitives::decimalV},
                                                                              {"datetime_v", &Primitives::datetimeV},
                                                                              {"timespan_v", &Primitives::timespanV},
                                                                          });
    return binding;
  }
};

TEST(FixtureBinding, EveryPrimitiveReadsAndWritesBackByteForByte) {
  const std::string bytes = nrbf_test::Fixture("primitives.dat");
  auto read = ReadRecord<Primitives>(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  const Primitives& p = *read.value();
  EXPECT_TRUE(p.boolV);
  EXPECT_EQ(p.sbyteV, -39);
  EXPECT_EQ(p.ushortV, 61937);
  EXPECT_EQ(p.intV, -2019964829);
  EXPECT_EQ(p.ulongV, 17446744973709521615u);
  EXPECT_FLOAT_EQ(p.floatV, 745.01f);
  // 28 significant digits, more than a double can hold, so a detour through floating point would
  // show in the text.
  EXPECT_EQ(p.decimalV.Text(), "4310865659943.575646355933126");
  EXPECT_EQ(p.datetimeV, (DateTime{1010101010, DateTimeKind::Local}));
  EXPECT_EQ(p.timespanV.ticks, 324161010);

  // The file goes on after its stream; what is written is the stream alone.
  auto graph = Read(bytes);
  // ReadRecord gives the record alone, so a second Read supplies the length of the stream, at
  // which bytes is cut.
  ASSERT_TRUE(graph.ok());
  EXPECT_EQ(WriteRecord(p, nrbf_test::PROGRAM), bytes.substr(0, graph.value().streamSize));
}

struct Entity {
  // The defaults differ from what the fixtures hold (an empty name, level 0 or 1, xp 0 or 2), so a
  // member that the reader leaves untouched fails the test.
  std::string entityName = "unset";
  int level = -1;
  std::uint64_t xp = 99;
  static const RecordBinding<Entity>& Binding() {
    static const RecordBinding<Entity> binding(
        "TestData.Entity", {{"entityName", &Entity::entityName}, {"level", &Entity::level}, {"xp", &Entity::xp}});
    return binding;
  }
};

struct EntityList {
  // The list's backing array, which can be longer than size: the fixture has 4 entries, of which 2
  // are in use and the rest are null. Nothing in the binding ties the two together.
  std::vector<std::unique_ptr<Entity>> items;
  int size = 0;
  static const RecordBinding<EntityList>& Binding() {
    // The element type's assembly is part of a generic class's name in the stream, so the name has
    // to be put together with PROGRAM to match.
    static const RecordBinding<EntityList> binding(
        "System.Collections.Generic.List`1[[TestData.Entity, " + nrbf_test::PROGRAM + "]]",
        {{"_items", &EntityList::items}, {"_size", &EntityList::size}});
    return binding;
  }
};

// Only the list of entities; the map and its inline tiles are read past.
struct GameData {
  // The map's tiles refer to the same entities. A record may be used only once, so binding the
  // tiles' entity as well would get the stream refused.
  std::unique_ptr<EntityList> entities;
  static const RecordBinding<GameData>& Binding() {
    static const RecordBinding<GameData> binding("TestData.GameData", {{"entities", &GameData::entities}});
    return binding;
  }
};

TEST(FixtureBinding, ListOfRecordsBesideMembersReadPast) {
  auto read = ReadRecord<GameData>(nrbf_test::Fixture("game_data.dat"));
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  const EntityList* list = read.value()->entities.get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size, 2);
  ASSERT_EQ(list->items.size(), 4u);
  for (int i : {0, 1}) {
    ASSERT_TRUE(list->items[i]) << i;
    // The second entity's name refers back to the first one's string.
    EXPECT_EQ(list->items[i]->entityName, "");
    EXPECT_EQ(list->items[i]->level, 0);
    EXPECT_EQ(list->items[i]->xp, 0u);
  }
  EXPECT_FALSE(list->items[2] || list->items[3]);

  auto entity = ReadRecord<Entity>(nrbf_test::Fixture("empty_string.dat"));
  ASSERT_TRUE(entity.ok()) << entity.error().ToString();
  EXPECT_EQ(entity.value()->level, 1);
  EXPECT_EQ(entity.value()->xp, 2u);
}

}  // namespace
}  // namespace engine::nrbf
