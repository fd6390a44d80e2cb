// Records declared once through the binding, written and read back, and the
// streams a binding must refuse.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "engine/nrbf/Binding.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

// Checks that one binding declaration serves both directions of an NRBF stream and turns misfits
// into exact error messages. Each record type pairs its fields with stream member names in a
// static Binding(). RoundTrip writes a record and reads it back as one, whereas GraphOf stops
// halfway, at a Graph that a test can inspect or change. LoadError then writes that graph out
// again and reads it as a record type of the test's choice, so changed objects pass through the
// writer and reader before the binding sees them.
const std::string TESTS_LIBRARY = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The nested record. Tests that alter a graph reach its members by position, n as values[0] and
// text as values[1], so the order in the binding must stay as it is.
struct Leaf {
  int n = 0;
  std::string text;
  static const RecordBinding<Leaf>& Binding() {
    static const RecordBinding<Leaf> binding("NS.Leaf", {{"n", &Leaf::n}, {"text", &Leaf::text}});
    return binding;
  }
};

struct Sample {
  bool flag = false;
  std::uint8_t u8 = 0;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  int i32 = 0;
  std::uint32_t u32 = 0;
  long long i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  DateTime when;
  TimeSpan span;
  Decimal money;
  Char letter;
  std::string text;
  std::vector<int> ints;
  std::vector<bool> bools;
  std::vector<double> doubles;
  std::unique_ptr<Leaf> leaf;
  std::vector<std::unique_ptr<Leaf>> leaves;
  SlotArray<Leaf> slots;

  static const RecordBinding<Sample>& Binding() {
    // The order here is the order of the members in the stream, which is why the layout test finds
    // flag first and slots last. The extra {1000} on slots is the longest array that member
    // accepts.
    static const RecordBinding<Sample> binding("NS.Sample", {
                                                                {"flag", &Sample::flag},
                                                                {"u8", &Sample::u8},
                                                                {"i8", &Sample::i8},
                                                                {"i16", &Sample::i16},
                                                                {"u16", &Sample::u16},
                                                                {"i32", &Sample::i32},
                                                                {"u32", &Sample::u32},
                                                                {"i64", &Sample::i64},
                                                                {"u64", &Sample::u64},
                                                                {"f", &Sample::f},
                                                                {"d", &Sample::d},
                                                                {"when", &Sample::when},
                                                                {"span", &Sample::span},
                                                                {"money", &Sample::money},
                                                                {"letter", &Sample::letter},
                                                                {"text", &Sample::text},
                                                                {"ints", &Sample::ints},
                                                                {"bools", &Sample::bools},
                                                                {"doubles", &Sample::doubles},
                                                                {"leaf", &Sample::leaf},
                                                                {"leaves", &Sample::leaves},
                                                                {"slots", &Sample::slots, {1000}},
                                                            });
    return binding;
  }
};

std::unique_ptr<Leaf> MakeLeaf(int n, std::string text) {
  auto leaf = std::make_unique<Leaf>();
  leaf->n = n;
  leaf->text = std::move(text);
  return leaf;
}

// Every field gets a value other than its default, so one that is lost on the way can't pass as
// equal. The unsigned values lie above the signed range of their width, such as 200 against 127
// and 60000 against 32767, so a mix-up of signs shows as well.
Sample FullSample() {
  Sample s;
  s.flag = true;
  s.u8 = 200;
  s.i8 = -100;
  s.i16 = -30000;
  s.u16 = 60000;
  s.i32 = -2000000000;
  s.u32 = 4000000000u;
  s.i64 = -9000000000000000000;
  s.u64 = 18000000000000000000u;
  s.f = 1.25f;
  s.d = -2.5e100;
  s.when = DateTime::FromCivil(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
  s.span = {123456789};
  s.money = Decimal::Of("-12.50");
  s.letter = {U'\u00e9'};
  s.text = "h\u00e9llo";
  s.ints = {1, -2, 3};
  s.bools = {true, false, true};
  s.doubles = {0.5};
  s.leaf = MakeLeaf(7, "seven");
  s.leaves.resize(3);
  s.leaves[2] = MakeLeaf(2, "two");
  s.slots = SlotArray<Leaf>(1000);
  s.slots.Emplace(1, std::move(*MakeLeaf(1, "one")));
  s.slots.Emplace(3, std::move(*MakeLeaf(3, "")));
  return s;
}

template <class T>
Result<std::unique_ptr<T>> RoundTrip(const T& record) {
  return ReadRecord<T>(WriteRecord(record, TESTS_LIBRARY));
}

// The stream a record is written as, read back as a graph to look into or alter.
template <class T>
Graph GraphOf(const T& record) {
  auto read = Read(WriteRecord(record, TESTS_LIBRARY));
  // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
  // function that returns a Graph. After a failure the empty Graph keeps value() from being called
  // on an error.
  EXPECT_TRUE(read.ok()) << read.error().ToString();
  return read.ok() ? std::move(read.value()) : Graph{};
}

TEST(Binding, EveryFieldKindRoundTrips) {
  const Sample s = FullSample();
  auto loaded = RoundTrip(s);
  ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
  const Sample& b = *loaded.value();
  EXPECT_EQ(b.flag, s.flag);
  EXPECT_EQ(b.u8, s.u8);
  EXPECT_EQ(b.i8, s.i8);
  EXPECT_EQ(b.i16, s.i16);
  EXPECT_EQ(b.u16, s.u16);
  EXPECT_EQ(b.i32, s.i32);
  EXPECT_EQ(b.u32, s.u32);
  EXPECT_EQ(b.i64, s.i64);
  EXPECT_EQ(b.u64, s.u64);
  EXPECT_EQ(b.f, s.f);
  EXPECT_EQ(b.d, s.d);
  EXPECT_EQ(b.when, s.when);
  EXPECT_EQ(b.span, s.span);
  EXPECT_EQ(b.money, s.money);
  EXPECT_EQ(b.letter, s.letter);
  EXPECT_EQ(b.text, s.text);
  EXPECT_EQ(b.ints, s.ints);
  EXPECT_EQ(b.bools, s.bools);
  EXPECT_EQ(b.doubles, s.doubles);
  ASSERT_TRUE(b.leaf);
  EXPECT_EQ(b.leaf->text, "seven");
  ASSERT_EQ(b.leaves.size(), 3u);
  EXPECT_FALSE(b.leaves[0] || b.leaves[1]);
  ASSERT_TRUE(b.leaves[2]);
  EXPECT_EQ(b.leaves[2]->n, 2);
  EXPECT_EQ(b.slots.Length(), 1000u);
  // One past the last filled slot: 3 is the highest, so 4, though the array's length is 1000.
  EXPECT_EQ(b.slots.StoredEnd(), 4u);
  ASSERT_TRUE(b.slots[1] && b.slots[3]);
  EXPECT_EQ(b.slots[1]->text, "one");
  EXPECT_EQ(b.slots[2], nullptr);
}

TEST(Binding, MembersAreDeclaredWithTheirBinaryTypes) {
  const Graph graph = GraphOf(FullSample());
  const ClassLayout& layout = *graph.root->As<ClassObject>()->layout;
  EXPECT_EQ(layout.name, "NS.Sample");
  EXPECT_EQ(layout.library, TESTS_LIBRARY);
  ASSERT_EQ(layout.members.size(), Sample::Binding().Fields().size());
  struct Expected {
    const char* name;
    MemberType type;
  };
  // leaves and slots expect the same type, since the stream knows only an array of NS.Leaf and
  // nothing of the C++ container that holds it.
  const Expected expected[] = {
      {"i64", MemberType::Of(PrimitiveType::Int64)},
      {"u16", MemberType::Of(PrimitiveType::UInt16)},
      {"when", MemberType::Of(PrimitiveType::DateTime)},
      {"letter", MemberType::Of(PrimitiveType::Char)},
      {"text", MemberType::Plain(BinaryType::String)},
      {"ints", MemberType::ArrayOf(PrimitiveType::Int32)},
      {"bools", MemberType::ArrayOf(PrimitiveType::Boolean)},
      {"leaf", MemberType::ClassNamed("NS.Leaf", TESTS_LIBRARY)},
      {"leaves", MemberType::ClassNamed("NS.Leaf[]", TESTS_LIBRARY)},
      {"slots", MemberType::ClassNamed("NS.Leaf[]", TESTS_LIBRARY)},
  };
  for (const Expected& e : expected) {
    const int index = layout.IndexOf(e.name);
    ASSERT_GE(index, 0) << e.name;
    EXPECT_EQ(layout.members[index].type, e.type) << e.name << " is " << layout.members[index].type.Describe();
  }
  EXPECT_EQ(layout.members.front().name, "flag");
  EXPECT_EQ(layout.members.back().name, "slots");

  // Unset strings, arrays and records are nulls.
  const Graph empty = GraphOf(Sample{});
  const auto& values = empty.root->As<ClassObject>()->values;
  // Sample{} holds an empty text and not a missing one, as std::string has no null. The writer
  // turns empty into null, so the two cannot be told apart in the stream.
  for (const char* name : {"text", "ints", "leaf", "leaves", "slots"}) {
    EXPECT_TRUE(std::holds_alternative<Null>(values[layout.IndexOf(name)])) << name;
  }
}

// Same stream class name, other expectations.
struct WrongType {
  long long i32 = 0;
  static const RecordBinding<WrongType>& Binding() {
    static const RecordBinding<WrongType> binding("NS.Sample", {{"i32", &WrongType::i32}});
    return binding;
  }
};
struct MissingMember {
  int i32 = 0;
  int extra = 0;
  static const RecordBinding<MissingMember>& Binding() {
    static const RecordBinding<MissingMember> binding("NS.Sample",
                                                      {{"i32", &MissingMember::i32}, {"extra", &MissingMember::extra}});
    return binding;
  }
};
struct LeafAsText {
  std::string leaf;
  static const RecordBinding<LeafAsText>& Binding() {
    static const RecordBinding<LeafAsText> binding("NS.Sample", {{"leaf", &LeafAsText::leaf}});
    return binding;
  }
};
struct FewSlots {
  SlotArray<Leaf> slots;
  static const RecordBinding<FewSlots>& Binding() {
    // One below the 1000 slots that FullSample writes. The limit applies to the array's length,
    // since the highest filled slot is only 3.
    static const RecordBinding<FewSlots> binding("NS.Sample", {{"slots", &FewSlots::slots, {999}}});
    return binding;
  }
};
struct SubsetOfMembers {
  int i32 = 0;
  std::vector<std::unique_ptr<Leaf>> leaves;
  static const RecordBinding<SubsetOfMembers>& Binding() {
    static const RecordBinding<SubsetOfMembers> binding(
        "NS.Sample", {{"leaves", &SubsetOfMembers::leaves}, {"i32", &SubsetOfMembers::i32}});
    return binding;
  }
};

// The graph goes through Write first, so the message comes from reading a stream and not from the
// graph in memory. A load that succeeds gives "loaded", so a missing refusal shows as a plain text
// mismatch.
template <class T>
std::string LoadError(const Graph& graph) {
  auto loaded = ReadRecord<T>(Write(graph));
  return loaded.ok() ? "loaded" : loaded.error().message;
}

TEST(Binding, RefusesStreamsThatDoNotFit) {
  const Graph graph = GraphOf(FullSample());
  EXPECT_EQ(LoadError<WrongType>(graph), "NS.Sample.i32: Int32 where Int64 is expected");
  EXPECT_EQ(LoadError<MissingMember>(graph), "NS.Sample: member extra is missing from NS.Sample");
  EXPECT_EQ(LoadError<LeafAsText>(graph), "NS.Sample.leaf: class NS.Leaf where a string is expected");
  EXPECT_EQ(LoadError<FewSlots>(graph), "NS.Sample.slots: an array of 1000 slots, more than the 999 this member holds");
  EXPECT_EQ(LoadError<Leaf>(graph), "NS.Leaf: class NS.Sample where class NS.Leaf is expected");

  // Members are found by name, and members the record does not know are skipped.
  auto subset = ReadRecord<SubsetOfMembers>(Write(graph));
  ASSERT_TRUE(subset.ok()) << subset.error().ToString();
  EXPECT_EQ(subset.value()->i32, -2000000000);
  ASSERT_EQ(subset.value()->leaves.size(), 3u);
  EXPECT_EQ(subset.value()->leaves[2]->text, "two");
}

TEST(Binding, ErrorsNameTheirPlaceInTheRecord) {
  Graph graph = GraphOf(FullSample());
  // Turn slot 3's n into an Int16 behind the binding's back.
  for (std::size_t i = 0; i < graph.Size(); ++i) {
    auto* leaf = graph.At(i).As<ClassObject>();
    // Only slot 3's leaf has n = 3; the others FullSample makes have 7, 2 and 1. The layout name
    // is tested first because values[0] of another class need not be an Int32, and std::get throws
    // on the wrong alternative.
    if (leaf && leaf->layout->name == "NS.Leaf" && std::get<std::int32_t>(std::get<Primitive>(leaf->values[0])) == 3) {
      // Copied before it is changed, as objects of one class can share a layout: changed in place,
      // it would declare Int16 for leaves that still hold an Int32.
      ClassLayout layout = *leaf->layout;
      layout.members[0].type = MemberType::Of(PrimitiveType::Int16);
      leaf->layout = graph.AddLayout(std::move(layout));
      // The value has to change along with the declared type, so that the stream agrees with
      // itself and only the binding has a reason to refuse it.
      leaf->values[0] = Primitive(std::int16_t{3});
    }
  }
  // The path gives the slot's index in the array, 3, although this leaf is only the second one
  // stored.
  EXPECT_EQ(LoadError<Sample>(graph), "NS.Sample.slots[3].n: Int16 where Int32 is expected");
}

TEST(Binding, SharedRecordsAndCopyBombsAreRefused) {
  // Two slots pointing at one record: records are a tree.
  {
    Graph graph = GraphOf(FullSample());
    auto* root = graph.root->As<ClassObject>();
    auto* slots = std::get<Object*>(*root->Member("slots"))->As<ObjectArray>();
    // items holds the filled slots alone, so items[0] is slot 1 and items[1] is slot 3. The error
    // falls on slot 3, the second use of the record.
    slots->items[1].value = slots->items[0].value;
    EXPECT_EQ(LoadError<Sample>(graph), "NS.Sample.slots[3]: object 12 is used twice");
  }
  // A thousand leaves sharing one megabyte of text would copy out a gigabyte.
  {
    Sample s;
    s.leaves.resize(1000);
    for (auto& leaf : s.leaves) leaf = MakeLeaf(1, "");
    Graph graph = GraphOf(s);
    // 1 << 20 is 1,048,576 bytes. The stream can hold the string once and let each leaf refer to
    // it, but a record owns its text, so 1000 leaves would need 1,048,576,000 bytes.
    Object& big = graph.AddString(std::string(1 << 20, 'x'));
    for (std::size_t i = 0; i < graph.Size(); ++i) {
      auto* leaf = graph.At(i).As<ClassObject>();
      if (leaf && leaf->layout->name == "NS.Leaf") leaf->values[1] = &big;
    }
    // Under 2 MiB means the writer kept the text shared: two copies alone would reach that size.
    EXPECT_LT(Write(graph).size(), std::size_t{2} << 20);
    EXPECT_NE(LoadError<Sample>(graph).find("copy out to more than it can hold"), std::string::npos);
  }
}

struct TwoTexts {
  std::string a, b;
  static const RecordBinding<TwoTexts>& Binding() {
    static const RecordBinding<TwoTexts> binding("NS.Two", {{"a", &TwoTexts::a}, {"b", &TwoTexts::b}});
    return binding;
  }
};

// NS.Two with both members referring to object `target`, and a string 5
// after them.
std::string TwoReferences(std::int32_t target) {
  // The references come before the object they name, so they can't be resolved on sight. With
  // target 5 they meet the string that follows; with 6 nothing in the stream answers to them.
  return nrbf_test::Bytes()
      .Header()
      .Hex("0C")
      .I32(2)
      .Lps("Lib")
      .Hex("05")
      .I32(1)
      .Lps("NS.Two")
      .I32(2)
      .Lps("a")
      .Lps("b")
      .Hex("01 01")
      .I32(2)
      .Hex("09")
      .I32(target)
      .Hex("09")
      .I32(target)
      .Hex("06")
      .I32(5)
      .Lps("shared")
      .Hex("0B")
      .str();
}

TEST(Binding, ReferencesInEveryOrder) {
  // One string, referred to by two members before it comes: each gets a copy.
  auto two = ReadRecord<TwoTexts>(TwoReferences(5));
  ASSERT_TRUE(two.ok()) << two.error().ToString();
  EXPECT_EQ(two.value()->a, "shared");
  EXPECT_EQ(two.value()->b, "shared");

  // A reference to an object the stream lacks: the reference's offset.
  auto dangling = ReadRecord<TwoTexts>(TwoReferences(6));
  ASSERT_FALSE(dangling.ok());
  EXPECT_EQ(dangling.error().message, "reference to object 6, which the stream does not hold");
  // Header 17 bytes, library record 9, class record up to its values 26: 17 + 9 + 26 = 52, where
  // the first reference starts. The second starts at 57.
  EXPECT_EQ(dangling.error().offset, 52u);  // the first of the two

  // A leaf that a member the record does not read refers to first, so that
  // its record comes before the array that the record reads it from.
  Graph graph = GraphOf(FullSample());
  auto* root = graph.root->As<ClassObject>();
  // Item 0 is the leaf at leaves[2], as the two nulls before it are not stored. The cast below is
  // needed because Member gives a pointer to const; writing through it is allowed, since graph
  // itself is not const.
  auto* leaves = std::get<Object*>(*root->Member("leaves"))->As<ObjectArray>();
  *const_cast<Value*>(root->Member("leaf")) = leaves->items[0].value;
  // leaf is not bound here, so the record is used once even though the stream refers to it twice.
  auto subset = ReadRecord<SubsetOfMembers>(Write(graph));
  ASSERT_TRUE(subset.ok()) << subset.error().ToString();
  ASSERT_TRUE(subset.value()->leaves[2]);
  EXPECT_EQ(subset.value()->leaves[2]->text, "two");
  // Read into both places, it is shared: refused.
  EXPECT_NE(LoadError<Sample>(graph).find("NS.Sample.leaves[2]: object"), std::string::npos)
      << LoadError<Sample>(graph);
}

}  // namespace
}  // namespace engine::nrbf
