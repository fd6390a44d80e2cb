// The writer's output against the record layout and id numbering that .NET
// produces, byte for byte.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

using nrbf_test::Bytes;

// 70 bytes, as in the worked example of the format notes.
const std::string FIXTURE_LIBRARY = "Brimble.Fixture, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// class B { int id; string name; }
// class A { int x; bool b; string s; int[] arr; B[] list; DateTime d; long l; float f; double g; }
struct Example {
  Graph graph;
  Object* a = nullptr;
  Object* list = nullptr;
  const ClassLayout* layoutB = nullptr;

  Example() {
    const ClassLayout* layoutA = graph.AddLayout(ClassLayout{"A",
                                                             FIXTURE_LIBRARY,
                                                             {{"x", MemberType::Of(PrimitiveType::Int32)},
                                                              {"b", MemberType::Of(PrimitiveType::Boolean)},
                                                              {"s", MemberType::Plain(BinaryType::String)},
                                                              {"arr", MemberType::ArrayOf(PrimitiveType::Int32)},
                                                              {"list", MemberType::ClassNamed("B[]", FIXTURE_LIBRARY)},
                                                              {"d", MemberType::Of(PrimitiveType::DateTime)},
                                                              {"l", MemberType::Of(PrimitiveType::Int64)},
                                                              {"f", MemberType::Of(PrimitiveType::Single)},
                                                              {"g", MemberType::Of(PrimitiveType::Double)}}});
    layoutB = graph.AddLayout(
        ClassLayout{"B",
                    FIXTURE_LIBRARY,
                    {{"id", MemberType::Of(PrimitiveType::Int32)}, {"name", MemberType::Plain(BinaryType::String)}}});
    a = &graph.AddClass(layoutA);
    graph.root = a;
    auto& values = a->As<ClassObject>()->values;
    // Slots 2, 3 and 4 stay null here. FillReferences sets them, and the test of null members
    // relies on their being left alone.
    values[0] = Primitive(std::int32_t{42});
    values[1] = Primitive(true);
    // The kind goes into the top two bits of the eight bytes: in the expected 80C0BF7A3F0BDC48 the
    // last and highest byte is 48, binary 01001000, and its leading 01 stands for Utc.
    values[5] = Primitive(DateTime::FromCivil(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc));
    values[6] = Primitive(std::int64_t{-5});
    values[7] = Primitive(1.5f);
    values[8] = Primitive(2.25);
  }

  // The B objects and their names are added before the list, yet the list is written with id 5,
  // the objects with 6 and 7 and the names with 9 and 10. The ids come from the writer's walk
  // through the references, not from the order of adding.
  void FillReferences() {
    auto& values = a->As<ClassObject>()->values;
    values[2] = &graph.AddString("hello");
    values[3] =
        &graph.Add(PrimitiveArray{ArrayShape::Single(3), PrimitiveItems(std::pmr::vector<std::int32_t>{1, 2, 3})});
    Object& b1 = B(100, "first");
    Object& b2 = B(200, "second");
    // Filled places are listed by index, so 1 to 3 and 6 are null. b1 stands at both 0 and 5 and
    // must come out as two references to one object.
    list = &graph.Add(ObjectArray{
        ArrayShape::Single(7), MemberType::ClassNamed("B", FIXTURE_LIBRARY), {{0, &b1}, {4, &b2}, {5, &b1}}});
    values[4] = list;
  }

  Object& B(std::int32_t id, const char* name) {
    Object& b = graph.AddClass(layoutB);
    b.As<ClassObject>()->values[0] = Primitive(id);
    b.As<ClassObject>()->values[1] = &graph.AddString(name);
    return b;
  }
};

Bytes HeaderAndA() {
  Bytes bytes;
  bytes.Header().Hex("0C 02000000").Lps(FIXTURE_LIBRARY);
  bytes.Hex("05 01000000").Lps("A").Hex("09000000");
  for (const char* name : {"x", "b", "s", "arr", "list", "d", "l", "f", "g"}) bytes.Lps(name);
  // One type code per member, in order: 00 primitive, 01 string, 07 primitive array, 04 class.
  bytes.Hex("00 00 01 07 04 00 00 00 00");
  // Type info follows for the members that need it: 08 for x, 01 for b, nothing for s, 08 for arr,
  // a name and library for list, then one byte each for d, l, f and g. The last 02000000 is the
  // library of A itself.
  bytes.Hex("08 01 08").Lps("B[]").Hex("02000000 0D 09 0B 06").Hex("02000000");
  return bytes;
}

TEST(Writer, WorkedExampleByteForByte) {
  Example example;
  example.FillReferences();
  Bytes expected = HeaderAndA();
  // The size checks catch a slip in the expected bytes before the writer is compared with them.
  // Here 17 for the header, 76 for the library and 62 for the class make 155.
  ASSERT_EQ(expected.size(), 155u);
  // The string is written in place where it is first met, while the two arrays appear as
  // references and follow after the whole object.
  expected.Hex("2A000000 01").Hex("06 03000000").Lps("hello").Hex("09 04000000 09 05000000");
  expected.Hex("80C0BF7A3F0BDC48 FBFFFFFFFFFFFFFF 0000C03F 0000000000000240");
  ASSERT_EQ(expected.size(), 209u);
  expected.Hex("0F 04000000 03000000 08 01000000 02000000 03000000");
  expected.Hex("07 05000000 00 01000000 07000000 04").Lps("B").Hex("02000000");
  expected.Hex("09 06000000 | 0D 03 | 09 07000000 | 09 06000000 | 0A");
  ASSERT_EQ(expected.size(), 270u);
  expected.Hex("05 06000000").Lps("B").Hex("02000000").Lps("id").Lps("name").Hex("00 01 08 02000000");
  expected.Hex("64000000 06 09000000").Lps("first");
  // The second B, id 7, takes its layout from object 6 and so repeats no member names. Id 8
  // appears in no record; the names get 9 and 10.
  expected.Hex("01 07000000 06000000 C8000000 06 0A000000").Lps("second");
  expected.Hex("0B");
  ASSERT_EQ(expected.size(), 337u);

  EXPECT_EQ(Write(example.graph), expected.str());
}

TEST(Writer, NullMembersAddNoRecordsOrIds) {
  Example example;
  Bytes expected = HeaderAndA();
  expected.Hex("2A000000 01 0A 0A 0A 80C0BF7A3F0BDC48 FBFFFFFFFFFFFFFF 0000C03F 0000000000000240 0B");
  EXPECT_EQ(Write(example.graph), expected.str());
}

TEST(Writer, NullRunsTakeTheShortestRecord) {
  struct Case {
    std::int32_t length;
    std::vector<std::int64_t> filled;
    const char* items;  // after the BinaryArray header, with b1 as the only object
  };
  // A single null is 0A, 2 to 255 take 0D with a one-byte count, and longer runs take 0E with four
  // bytes. In the last case index 0 is one null, index 1 the object, and the remaining 99998 are
  // 1869E hex, written 9E860100.
  const Case cases[] = {
      {1, {}, "0A"},
      {2, {}, "0D 02"},
      {255, {}, "0D FF"},
      {256, {}, "0E 00010000"},
      {301, {300}, "0E 2C010000 | 09 04000000"},
      {100000, {1}, "0A | 09 04000000 | 0E 9E860100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Example example;
    Object& b1 = example.B(100, "first");
    std::vector<ArrayItem> items;
    for (std::int64_t index : c.filled) items.push_back({index, &b1});
    Object& list = example.graph.Add(
        ObjectArray{ArrayShape::Single(c.length), MemberType::ClassNamed("B", FIXTURE_LIBRARY), std::move(items)});
    example.a->As<ClassObject>()->values[4] = &list;
    const std::string written = Write(example.graph);

    Bytes arrayRecord;
    // With s and arr null, the root has id 1, the library 2, this list 3 and b1 4.
    arrayRecord.Hex("07 03000000 00 01000000").I32(c.length).Hex("04").Lps("B").Hex("02000000").Hex(c.items);
    EXPECT_NE(written.find(arrayRecord.str()), std::string::npos);
    auto read = Read(written);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    const auto& back = *std::get<Object*>(read.value().root->As<ClassObject>()->values[4])->As<ObjectArray>();
    EXPECT_EQ(back.shape.length, c.length);
    // Nulls leave no items when read back, so the count matches the filled places while the length
    // still covers them all.
    ASSERT_EQ(back.items.size(), c.filled.size());
    for (std::size_t i = 0; i < c.filled.size(); ++i) EXPECT_EQ(back.items[i].index, c.filled[i]);
  }
}

TEST(Writer, ForwardBackwardAndCyclicReferencesReadBack) {
  // class Node { Node next; string tag; }: a → b → a, both tags the same string.
  Graph graph;
  const ClassLayout* layout = graph.AddLayout(ClassLayout{
      "Node",
      FIXTURE_LIBRARY,
      {{"next", MemberType::ClassNamed("Node", FIXTURE_LIBRARY)}, {"tag", MemberType::Plain(BinaryType::String)}}});
  Object& a = graph.AddClass(layout);
  Object& b = graph.AddClass(layout);
  Object& tag = graph.AddString("shared");
  for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    from->As<ClassObject>()->values[0] = to;
    from->As<ClassObject>()->values[1] = &tag;
  }
  graph.root = &a;

  auto read = Read(Write(graph));
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  Object* rootA = read.value().root;
  Object* readB = std::get<Object*>(rootA->As<ClassObject>()->values[0]);
  EXPECT_NE(readB, rootA);
  // Comparing addresses proves that the cycle closes on the same object and not on a copy of it.
  EXPECT_EQ(std::get<Object*>(readB->As<ClassObject>()->values[0]), rootA);
  EXPECT_EQ(std::get<Object*>(readB->As<ClassObject>()->values[1]),
            std::get<Object*>(rootA->As<ClassObject>()->values[1]));
}

}  // namespace
}  // namespace engine::nrbf
