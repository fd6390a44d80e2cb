// Streams the reader must refuse, with what and where, and ones written in
// ways our writer never uses but .NET or a damaged file may.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "Fixtures.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

using nrbf_test::Bytes;

// Header, library 2 and a class "C" (id 1) with one member of the given type.
Bytes OneMemberClass(const char* memberType, const char* typeInfo) {
  // The header takes 17 bytes and the library record 9, so the class record starts at 26, its
  // member type stands at 39 and any type info at 40. Without type info the member's value starts
  // at 44, where the cases below append their bytes.
  Bytes bytes;
  bytes.Header().Hex("0C 02000000").Lps("Lib");
  bytes.Hex("05 01000000").Lps("C").Hex("01000000").Lps("m").Hex(memberType).Hex(typeInfo).Hex("02000000");
  return bytes;
}

// Builds a chain of depth + 1 objects: the root, written with its full class record, and depth
// more that refer back to it for their layout.
Bytes NestedInlineClasses(int depth) {
  Bytes bytes;
  bytes.Header().Hex("0C 02000000").Lps("Lib");
  // class N { object next; }, each value an inline N with a negative id.
  bytes.Hex("05 01000000").Lps("N").Hex("01000000").Lps("next").Hex("02").Hex("02000000");
  // Record 01 takes an object id and then the id of an object whose class it shares, here 1. The
  // ids run -2, -3, -4 and so on, so no two objects collide.
  for (int i = 0; i < depth; ++i) bytes.Hex("01").I32(-2 - i).Hex("01000000");
  // The null fills the innermost member. Each outer object ends with the one inside it, so nothing
  // is left open and MessageEnd can follow directly.
  bytes.Hex("0A 0B");
  return bytes;
}

TEST(ReaderInput, RefusesDamagedAndHostileStreams) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;  // a fragment of the message
    // Counted from the start of the stream. The oversized string, for example, has its record type
    // at 17, its id at 18 and its length at 22 to 25, so the missing text is reported at 26. Zero
    // means that the position is not compared.
    std::size_t offset;
  };
  const std::string header = Bytes().Header().str();
  const Case cases[] = {
      {"empty", "", "stream header needs 1 bytes, 0 left", 0},
      {"no header", Bytes().Hex("0C 02000000").Lps("Lib").str(), "no stream header", 0},
      {"version 2.0", Bytes().Hex("00 01000000 FFFFFFFF 02000000 00000000 0B").str(), "stream version 2.0", 9},
      {"no MessageEnd", header, "ends without MessageEnd", 17},
      {"unknown record", header + "\x30", "record type 48 cannot stand at the top level", 17},
      {"remoting record", header + "\x15", "remoting record", 17},
      {"null at top level", header + "\x0A", "cannot stand at the top level", 17},
      {"string longer than the input", Bytes().Header().Hex("06 01000000 FFFFFF7F").str(),
       "string needs 268435455 bytes", 26},
      {"length varint of six bytes", Bytes().Header().Hex("06 01000000 FFFFFFFFFF").str(), "exceeds 2^31 - 1", 22},
      {"huge primitive array", Bytes().Header().Hex("0F 01000000 FFFFFF7F 08 0B").str(),
       "2147483647 items of Int32 need more", 27},
      {"negative array length", Bytes().Header().Hex("0F 01000000 FFFFFFFF 08 0B").str(), "array length is negative",
       22},
      {"huge member count",
       Bytes().Header().Hex("0C 02000000").Lps("Lib").Hex("05 01000000").Lps("C").Hex("FFFFFF7F 0B").str(),
       "2147483647 members of C cannot fit", 33},
      {"unknown library", Bytes().Header().Hex("05 01000000").Lps("C").Hex("00000000 07000000 0B").str(),
       "library 7 is not declared", 28},
      {"unknown binary type", OneMemberClass("09", "").Hex("0B").str(), "binary type 9 is unknown", 39},
      {"Null as a member's primitive type", OneMemberClass("00", "11").Hex("0B").str(),
       "primitive type 17 is no value type", 40},
      {"run of nulls for a member", OneMemberClass("02", "").Hex("0D 02 0B").str(),
       "a run of nulls stands for a member", 44},
      {"reference to nothing", OneMemberClass("02", "").Hex("09 05000000 0B").str(), "reference to object 5", 44},
      {"id used twice", Bytes().Header().Hex("06 01000000").Lps("a").Hex("06 01000000").Lps("b").Hex("0B").str(),
       "object id 1 is used twice", 25},
      {"ClassWithId before its class", Bytes().Header().Hex("01 01000000 09000000 0B").str(), "unknown class 9", 22},
      {"array rank 0", Bytes().Header().Hex("07 01000000 00 00000000 0B").str(), "array rank 0", 23},
      {"more than 2^31 elements", Bytes().Header().Hex("07 01000000 02 02000000 00000100 00000100 0B").str(),
       "more than 2^31 - 1 elements", 31},
      {"null run past the end", Bytes().Header().Hex("11 01000000 03000000 0D 04 0B").str(), "passes the end", 26},
      {"run of zero nulls", Bytes().Header().Hex("11 01000000 03000000 0E 00000000 0B").str(), "a run of 0 nulls", 26},
      {"missing root", Bytes().Header(4).Hex("06 01000000").Lps("a").Hex("0B").str(), "root object 4", 1},
      {"inline classes nested too deep", NestedInlineClasses(MAX_NESTING + 5).str(), "nest deeper than 64", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = Read(c.bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find(c.error), std::string::npos) << read.error().ToString();
    if (c.offset) {
      EXPECT_EQ(read.error().offset, c.offset) << read.error().ToString();
    }
  }
}

TEST(ReaderInput, NestingWithinTheLimitReads) {
  // The root adds one to the inline objects, so the chain holds MAX_NESTING - 1 objects, the
  // number the walk below must count.
  auto read = Read(NestedInlineClasses(MAX_NESTING - 2).str());
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  int depth = 0;
  for (const Object* node = read.value().root; node; ++depth) {
    // The innermost member is null and holds no Object pointer, so get_if gives nullptr and the
    // walk ends after counting that last object.
    const auto* next = std::get_if<Object*>(&node->As<ClassObject>()->values[0]);
    node = next ? *next : nullptr;
  }
  EXPECT_EQ(depth, MAX_NESTING - 1);
}

TEST(ReaderInput, ClassRecordsWithoutMemberTypes) {
  // ClassWithMembers and SystemClassWithMembers carry no member types; their
  // values then come as typed records.
  Bytes bytes;
  bytes.Header().Hex("0C 02000000").Lps("Lib");
  bytes.Hex("03 01000000").Lps("C").Hex("02000000").Lps("n").Lps("s").Hex("02000000");
  // In the first value 08 is the record type, the second 08 the primitive type Int32 and 2A the
  // number 42. The second value refers to object 3 before that object has been read, so the reader
  // must resolve it later.
  bytes.Hex("08 08 2A000000").Hex("09 03000000");
  bytes.Hex("02 03000000").Lps("System.Version").Hex("01000000").Lps("_Major").Hex("08 08 04000000");
  bytes.Hex("0B");
  auto read = Read(bytes.str());
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  const auto& root = *read.value().root->As<ClassObject>();
  EXPECT_EQ(root.layout->library, "Lib");
  EXPECT_EQ(std::get<std::int32_t>(std::get<Primitive>(*root.Member("n"))), 42);
  const auto& version = *std::get<Object*>(*root.Member("s"))->As<ClassObject>();
  EXPECT_TRUE(version.layout->IsSystemClass());
  EXPECT_EQ(std::get<std::int32_t>(std::get<Primitive>(version.values[0])), 4);
}

TEST(ReaderInput, LibraryRecordsBetweenValuesAndBytesAfterTheEnd) {
  // A library may be declared in a member's position, right before the class
  // that needs it; bytes after MessageEnd are not part of the stream.
  Bytes bytes;
  bytes.Header().Hex("0C 02000000").Lps("Lib");
  bytes.Hex("05 01000000").Lps("C").Hex("01000000").Lps("d").Hex("02").Hex("02000000");
  // FDFFFFFF is the id -3 of an object standing inline. Its class names library 5, which the
  // record just before has declared; the last 01 is the value of the Boolean v.
  bytes.Hex("0C 05000000").Lps("Other").Hex("05 FDFFFFFF").Lps("D").Hex("01000000").Lps("v").Hex("00 01 05000000 01");
  bytes.Hex("0B");
  const std::size_t end = bytes.size();
  // These bytes contain another 0B, so a reader that took the last one for the end would report
  // too large a size.
  bytes.Hex("DE AD BE EF 0B 00");
  auto read = Read(bytes.str());
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  EXPECT_EQ(read.value().streamSize, end);
  const auto& inner = *std::get<Object*>(read.value().root->As<ClassObject>()->values[0])->As<ClassObject>();
  EXPECT_EQ(inner.layout->library, "Other");
  EXPECT_TRUE(inner.valueType);
  EXPECT_EQ(std::get<bool>(std::get<Primitive>(inner.values[0])), true);
}

const char* const FIXTURES[] = {"primitives.dat", "primitive_arrays.dat", "string_array.dat", "empty_string.dat",
                                "game_data.dat"};

TEST(ReaderInput, EveryTruncationIsAnError) {
  for (const char* name : FIXTURES) {
    SCOPED_TRACE(name);
    const std::string bytes = nrbf_test::Fixture(name);
    auto whole = Read(bytes);
    ASSERT_TRUE(whole.ok());
    // The full length is left out because it reads well; even the longest prefix tried lacks the
    // final MessageEnd byte.
    for (std::size_t length = 0; length < whole.value().streamSize; ++length) {
      auto read = Read(std::string_view(bytes).substr(0, length));
      ASSERT_FALSE(read.ok()) << "cut at " << length;
      // The offset may equal the length, which means that the input ended where more was needed,
      // but it may not point past it.
      EXPECT_LE(read.error().offset, length) << read.error().ToString();
    }
  }
}

TEST(ReaderInput, DamagedBytesGiveAnErrorOrAStreamThatWritesBackStably) {
  // Every byte of every fixture replaced by one of a few values in turn: the
  // reader either refuses with an offset inside the input, or what it read
  // writes out and reads back to the same bytes. (The fuzz target goes further.)
  int refused = 0, accepted = 0;
  for (const char* name : FIXTURES) {
    const std::string original = nrbf_test::Fixture(name);
    // Damage stays within the bytes up to MessageEnd, since the reader ignores what comes after
    // and a change there would prove nothing.
    const std::size_t size = Read(original).value().streamSize;
    const unsigned char replacements[] = {0x00, 0xFF, 0x01, 0x80, 0x7F};
    for (std::size_t at = 0; at < size; ++at) {
      // game_data.dat's middle is a hundred tiles alike; a few of them do.
      if (size > 2000 && at >= 800 && at < size - 200) continue;
      {
        std::string bytes = original.substr(0, size);
        unsigned char replacement = replacements[at % 5];
        // XOR with 55 hex always gives a different value, 00 becoming 55 and FF becoming AA, so no
        // round runs with an unchanged byte.
        if (static_cast<unsigned char>(bytes[at]) == replacement) replacement ^= 0x55;
        bytes[at] = static_cast<char>(replacement);
        auto read = Read(bytes);
        if (!read.ok()) {
          ++refused;
          ASSERT_LE(read.error().offset, bytes.size()) << name << " @" << at << ": " << read.error().ToString();
          ASSERT_FALSE(read.error().message.empty());
          continue;
        }
        ++accepted;
        // The damaged input is no yardstick, because the writer may number ids and split null runs
        // differently. Its own first output is: reading and writing that once more must change
        // nothing.
        const std::string once = Write(read.value());
        auto again = Read(once);
        ASSERT_TRUE(again.ok()) << name << " @" << at << ": " << again.error().ToString();
        ASSERT_EQ(Write(again.value()), once) << name << " @" << at;
      }
    }
  }
  // Both outcomes have to occur, or one branch of the loop would have gone untested.
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace engine::nrbf
