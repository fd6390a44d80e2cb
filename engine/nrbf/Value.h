#pragma once
// The objects of an MS-NRBF stream (.NET BinaryFormatter): class records with
// their layout, strings, primitive arrays and arrays of references. A Graph
// owns every object; values point at objects, so shared and cyclic references
// stay what they were in the stream.
#include <bit>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/nrbf/DateTime.h"

namespace engine::nrbf {

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class ArrayKind : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// One UTF-16 unit on .NET's side; kept as the code point it encodes.
struct Char {
  char32_t codePoint = 0;
  friend bool operator==(const Char&, const Char&) = default;
};
// .NET writes decimals as invariant-culture text; kept as that text, which
// has at most 31 characters ("-", 29 digits, "."). Held inline, so that every
// primitive is a plain value that copies as bytes.
struct Decimal {
  static constexpr std::size_t MAX_TEXT = 31;
  char chars[MAX_TEXT] = {};
  std::uint8_t size = 0;

  static Decimal Of(std::string_view text) {
    ENGINE_ASSERT(text.size() <= MAX_TEXT, "decimal text of at most 31 characters");
    Decimal decimal;
    for (std::size_t i = 0; i < text.size(); ++i) decimal.chars[i] = text[i];
    decimal.size = static_cast<std::uint8_t>(text.size());
    return decimal;
  }
  std::string_view Text() const { return {chars, size}; }
  friend bool operator==(const Decimal& a, const Decimal& b) { return a.Text() == b.Text(); }
};
struct TimeSpan {
  std::int64_t ticks = 0;
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

// Alternatives in the order of PrimitiveType (without Null and String).
using Primitive = std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                               std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;
static_assert(std::is_trivially_copyable_v<Primitive>);

template <class V>
struct VectorsOf;
template <class... T>
struct VectorsOf<std::variant<T...>> {
  using type = std::variant<std::pmr::vector<T>...>;
};
// The items of a primitive array, one vector per element type; a graph keeps
// them in its own memory (Graph::Memory).
using PrimitiveItems = VectorsOf<Primitive>::type;

// The PrimitiveType of a C++ type that is an alternative of Primitive.
template <class T>
constexpr PrimitiveType TypeOfAlternative() {
  if constexpr (std::is_same_v<T, bool>)
    return PrimitiveType::Boolean;
  else if constexpr (std::is_same_v<T, std::uint8_t>)
    return PrimitiveType::Byte;
  else if constexpr (std::is_same_v<T, Char>)
    return PrimitiveType::Char;
  else if constexpr (std::is_same_v<T, Decimal>)
    return PrimitiveType::Decimal;
  else if constexpr (std::is_same_v<T, double>)
    return PrimitiveType::Double;
  else if constexpr (std::is_same_v<T, std::int16_t>)
    return PrimitiveType::Int16;
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return PrimitiveType::Int32;
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return PrimitiveType::Int64;
  else if constexpr (std::is_same_v<T, std::int8_t>)
    return PrimitiveType::SByte;
  else if constexpr (std::is_same_v<T, float>)
    return PrimitiveType::Single;
  else if constexpr (std::is_same_v<T, TimeSpan>)
    return PrimitiveType::TimeSpan;
  else if constexpr (std::is_same_v<T, DateTime>)
    return PrimitiveType::DateTime;
  else if constexpr (std::is_same_v<T, std::uint16_t>)
    return PrimitiveType::UInt16;
  else if constexpr (std::is_same_v<T, std::uint32_t>)
    return PrimitiveType::UInt32;
  else {
    static_assert(std::is_same_v<T, std::uint64_t>, "a Primitive alternative");
    return PrimitiveType::UInt64;
  }
}

PrimitiveType TypeOf(const Primitive& value);
PrimitiveType TypeOf(const PrimitiveItems& items);
std::size_t Count(const PrimitiveItems& items);
std::string_view Name(PrimitiveType type);  // "Int32", "Unknown(4)" for a number that is none
std::string_view Name(BinaryType type);
// A value type that can stand in a member or array (every one but Null and String).
inline bool IsValueType(PrimitiveType type) {
  // Boolean (1) to UInt64 (16), but for 4, which no type has.
  const auto code = static_cast<std::uint8_t>(type);
  return code >= 1 && code <= 16 && code != 4;
}

// Calls f(std::type_identity<T>{}) with the C++ type of a value type.
template <class F>
decltype(auto) VisitValueType(PrimitiveType type, F&& f) {
  switch (type) {
    case PrimitiveType::Boolean: return f(std::type_identity<bool>{});
    case PrimitiveType::Byte: return f(std::type_identity<std::uint8_t>{});
    case PrimitiveType::Char: return f(std::type_identity<Char>{});
    case PrimitiveType::Decimal: return f(std::type_identity<Decimal>{});
    case PrimitiveType::Double: return f(std::type_identity<double>{});
    case PrimitiveType::Int16: return f(std::type_identity<std::int16_t>{});
    case PrimitiveType::Int32: return f(std::type_identity<std::int32_t>{});
    case PrimitiveType::Int64: return f(std::type_identity<std::int64_t>{});
    case PrimitiveType::SByte: return f(std::type_identity<std::int8_t>{});
    case PrimitiveType::Single: return f(std::type_identity<float>{});
    case PrimitiveType::TimeSpan: return f(std::type_identity<TimeSpan>{});
    case PrimitiveType::DateTime: return f(std::type_identity<DateTime>{});
    case PrimitiveType::UInt16: return f(std::type_identity<std::uint16_t>{});
    case PrimitiveType::UInt32: return f(std::type_identity<std::uint32_t>{});
    default: break;
  }
  ENGINE_ASSERT(type == PrimitiveType::UInt64, "Null and String are no value types");
  return f(std::type_identity<std::uint64_t>{});
}

// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                              // SystemClass and Class
  std::string library;                                // Class: the library's name

  static MemberType Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static MemberType ArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static MemberType Plain(BinaryType type) { return {type, PrimitiveType::Null, {}, {}}; }
  static MemberType ClassNamed(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
  }
  std::string Describe() const;  // "Int32", "String", "Class LevelInfo[]"
  friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct MemberInfo {
  std::string name;
  MemberType type;
  friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// What a class record declares once and later records of the class reuse.
struct ClassLayout {
  std::string name;     // full type name, e.g. "LevelInfo" or "NS.Outer+Inner"
  std::string library;  // the library's name; empty for a system class
  std::vector<MemberInfo> members;

  bool IsSystemClass() const { return library.empty(); }
  int IndexOf(std::string_view memberName) const;  // -1 when absent
  friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

struct Object;
using Null = std::monostate;
using Value = std::variant<Null, Primitive, Object*>;
static_assert(std::is_trivially_copyable_v<Value>);

struct ClassObject {
  const ClassLayout* layout = nullptr;  // owned by the graph
  std::pmr::vector<Value> values;       // one per member of the layout, in its order
  // Written inline where it is used (a .NET struct), not as a record of its own.
  bool valueType = false;

  const Value* Member(std::string_view name) const;
};

struct StringObject {
  std::string text;  // UTF-8 as stored
};

struct ArrayShape {
  ArrayKind kind = ArrayKind::Single;
  std::int32_t length = 0;                // of the first dimension
  std::vector<std::int32_t> moreLengths;  // of the further dimensions (rank > 1)
  std::vector<std::int32_t> lowerBounds;  // only for the *Offset kinds, one per dimension

  static ArrayShape Single(std::int32_t length) { return {ArrayKind::Single, length, {}, {}}; }
  int Rank() const { return 1 + static_cast<int>(moreLengths.size()); }
  std::vector<std::int32_t> Lengths() const;
  std::int64_t ElementCount() const;
  bool IsSingle() const { return kind == ArrayKind::Single && moreLengths.empty(); }
};

struct PrimitiveArray {
  ArrayShape shape;
  PrimitiveItems items{};  // ElementCount() items, row-major
};

struct ArrayItem {
  std::int64_t index;  // row-major position
  Value value;         // never Null
};

// An array of references (strings, objects, nested arrays). Empty slots are
// not stored: a 100,000-slot array with two entries holds two items.
struct ObjectArray {
  ArrayShape shape;
  MemberType elementType;
  std::vector<ArrayItem> items{};  // ascending index

  const Value* At(std::int64_t index) const;  // nullptr for an empty slot
};

struct Object {
  using Content = std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray>;
  std::int32_t id = 0;    // the id it had in the stream it was read from; 0 when built
  std::size_t index = 0;  // position in its graph
  Content content;

  Object(std::int32_t id, std::size_t index, Content&& content) : id(id), index(index), content(std::move(content)) {}
  // Braces: the kinds are aggregates, which not every compiler builds from parentheses.
  template <class T, class... Args>
  Object(std::int32_t id, std::size_t index, std::in_place_type_t<T> type, Args&&... args)
      : id(id), index(index), content(type, T{std::forward<Args>(args)...}) {}

  template <class T>
  T* As() {
    return std::get_if<T>(&content);
  }
  template <class T>
  const T* As() const {
    return std::get_if<T>(&content);
  }
};

// Memory handed out in order from blocks of a fixed size and given back only
// all at once, with its graph: one allocation for the values of many class
// objects. Blocks stay small, so a graph does not ask the system for large
// areas each time it is built.
class ValueMemory final : public std::pmr::memory_resource {
 public:
  static constexpr std::size_t BLOCK_BYTES = 16384;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

class Graph {
 public:
  Graph() = default;
  Graph(Graph&& other) noexcept { *this = std::move(other); }
  Graph& operator=(Graph&& other) noexcept;
  ~Graph() { Clear(); }

  Object& Add(Object::Content&& content, std::int32_t id = 0);
  // Builds the content, a T, where the object stays: nothing to move.
  template <class T, class... Args>
  Object& Emplace(std::int32_t id, Args&&... args) {
    Object* object = std::construct_at(NextSlot(), id, size_, std::in_place_type<T>, std::forward<Args>(args)...);
    ++size_;
    return *object;
  }
  // Layouts live as long as the graph; class objects point at them.
  const ClassLayout* AddLayout(ClassLayout layout);
  const ClassLayout* AddLayout(std::unique_ptr<ClassLayout> layout);
  // A class object with every member Null.
  Object& AddClass(const ClassLayout* layout);
  // Where the graph keeps values and primitive items: freed with the graph, all at once.
  std::pmr::memory_resource* Memory();
  Object& AddString(std::string text);

  std::size_t Size() const { return size_; }
  Object& At(std::size_t index) {
    ENGINE_ASSERT(index < size_, "Graph::At beyond the last object");
    const std::size_t chunk = ChunkOf(index);
    return chunks_[chunk][index - ChunkStart(chunk)];
  }
  const Object& At(std::size_t index) const { return const_cast<Graph*>(this)->At(index); }

  Object* root = nullptr;
  // Bytes the stream took, MessageEnd included (set by the reader).
  std::size_t streamSize = 0;

 private:
  void Clear();
  Object* NextSlot();  // where the next object goes, its chunk allocated

  // Storage for 16, 16, 32, 64, ... objects: few allocations, and objects
  // never move, so values can point at them. Only the first size_ are built.
  // Chunk k holds the indices [16 << (k - 1), 16 << k), chunk 0 [0, 16).
  static constexpr std::size_t FIRST_CHUNK = 16;
  static std::size_t ChunkOf(std::size_t index) {
    return static_cast<std::size_t>(std::bit_width(index / FIRST_CHUNK));
  }
  static std::size_t ChunkStart(std::size_t chunk) { return chunk == 0 ? 0 : FIRST_CHUNK << (chunk - 1); }
  static std::size_t ChunkCapacity(std::size_t chunk) { return chunk == 0 ? FIRST_CHUNK : ChunkStart(chunk); }
  std::vector<Object*> chunks_;
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<ClassLayout>> layouts_;
  std::unique_ptr<ValueMemory> valueMemory_;  // made on first use
};

}  // namespace engine::nrbf
