#pragma once
// The byte level of reading an MS-NRBF stream, shared by the graph reader and
// the record reader: raw values, strings, the header, libraries, class and
// array heads, and the small records that stand for a value (nulls,
// references, typed primitives). Every read checks the bytes left first; the
// first failure is kept with its offset and later reads are refused.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Records.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// Class records nested inside one another (inline structs) deeper than this
// are refused; .NET streams of plain classes nest a few levels at most.
constexpr int MAX_NESTING = 64;

// A class record's head: its id and layout.
struct ClassHead {
  std::int32_t id = 0;
  const ClassLayout* layout = nullptr;
};

// An array record's head: id, shape and element type.
struct ArrayHead {
  std::int32_t id = 0;
  ArrayShape shape;
  MemberType element;
};

// What a record in a member or item position said, up to the records that
// carry an object of their own (strings, classes, arrays), whose record type
// is given back for the caller to read on.
struct ValueHead {
  enum class Kind : std::uint8_t { Null, NullRun, Reference, Primitive, Object };
  Kind kind = Kind::Null;
  RecordType type = RecordType::ObjectNull;  // Object: the record type read
  std::int32_t nullCount = 0;                // NullRun
  std::int32_t referenceId = 0;              // Reference
  Primitive primitive;                       // Primitive
  std::size_t offset = 0;                    // where the record starts
};

inline bool IsClassRecord(RecordType type) {
  return type == RecordType::ClassWithId || type == RecordType::SystemClassWithMembers ||
         type == RecordType::ClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes ||
         type == RecordType::ClassWithMembersAndTypes;
}
inline bool IsArrayRecord(RecordType type) {
  return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
         type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

  // ---- position and failure -------------------------------------------------

  std::size_t Pos() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos; }
  std::size_t Left() const { return bytes_.size() - pos_; }
  std::string_view Bytes() const { return bytes_; }

  bool Fail(std::string message, std::size_t offset);
  bool Failed() const { return failed_; }
  const Error& GetError() const { return error_; }

  bool Need(std::size_t count, std::string_view what) {
    if (count <= Left()) [[likely]]
      return true;
    return Short(count, what);
  }

  // ---- raw values -------------------------------------------------------------

  template <class T>
  bool ReadRaw(T& out, std::string_view what) {
    if (!Need(sizeof(T), what)) return false;
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&bits, bytes_.data() + pos_, sizeof(T));  // one load; the stream is little-endian too
    } else {
      const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
      for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
    }
    pos_ += sizeof(T);
    if constexpr (std::is_same_v<T, float>) {
      out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    } else if constexpr (std::is_same_v<T, double>) {
      out = std::bit_cast<double>(bits);
    } else {
      using Unsigned = std::make_unsigned_t<T>;
      out = static_cast<T>(static_cast<Unsigned>(bits));
    }
    return true;
  }
  bool ReadByte(std::uint8_t& out, std::string_view what) { return ReadRaw(out, what); }
  bool ReadInt32(std::int32_t& out, std::string_view what) { return ReadRaw(out, what); }
  bool ReadCount(std::int32_t& out, std::string_view what);  // refuses a negative count
  // The next Int32 without reading it; false when fewer than 4 bytes are left.
  bool PeekInt32(std::int32_t& out) {
    if (Left() < 4) return false;
    ReadInt32(out, "Int32");
    pos_ -= 4;
    return true;
  }

  // LengthPrefixedString: a 7-bit varint byte length, then UTF-8. The view
  // points into the stream's bytes.
  bool ReadString(std::string_view& out, std::string_view what);
  bool ReadString(std::string& out, std::string_view what) {
    std::string_view view;
    if (!ReadString(view, what)) return false;
    out.assign(view);
    return true;
  }

  template <class T>
  bool ReadPrimitiveAs(T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      std::uint8_t byte = 0;
      if (!ReadByte(byte, "Boolean")) return false;
      out = byte != 0;
      return true;
    } else if constexpr (std::is_same_v<T, Char>) {
      return ReadChar(out);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      return ReadDecimal(out);
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      return ReadRaw(out.ticks, "TimeSpan");
    } else if constexpr (std::is_same_v<T, DateTime>) {
      std::uint64_t word = 0;
      if (!ReadRaw(word, "DateTime")) return false;
      out = DateTime::FromBinary(word);
      return true;
    } else {
      return ReadRaw(out, "primitive value");
    }
  }
  bool ReadPrimitive(PrimitiveType type, Primitive& out);

  // `count` items of type T (the C++ type of `type`) appended to `out`, after
  // checking that the bytes left can hold them.
  template <class T, class Vector>
  bool ReadPrimitiveItems(PrimitiveType type, std::int64_t count, Vector& out) {
    if (!ItemsFit(type, count)) return false;
    const auto n = static_cast<std::size_t>(count);
    using Item = typename Vector::value_type;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && sizeof(Item) == sizeof(T) &&
                  std::is_arithmetic_v<Item> && std::endian::native == std::endian::little) {
      const std::size_t start = out.size();
      out.resize(start + n);
      if (n > 0) std::memcpy(out.data() + start, bytes_.data() + pos_, n * sizeof(T));
      pos_ += n * sizeof(T);
      return true;
    } else {
      out.reserve(out.size() + n);
      for (std::size_t i = 0; i < n; ++i) {
        T value{};
        if (!ReadPrimitiveAs(value)) return false;
        out.push_back(static_cast<Item>(value));
      }
      return true;
    }
  }
  // Passes over `count` items of the type.
  bool SkipPrimitiveItems(PrimitiveType type, std::int64_t count);

  // ---- records ----------------------------------------------------------------

  bool ReadValueTypeByte(PrimitiveType& out, std::string_view what);
  bool ReadHeader(std::int32_t& rootId);
  bool ReadLibrary();  // after its record type byte
  // After the record type byte of a class record; `depth` counts the records
  // it stands in.
  bool ReadClassHead(RecordType type, int depth, ClassHead& out);
  bool ReadArrayHead(RecordType type, int depth, ArrayHead& out);
  // After BinaryObjectString's type byte.
  bool ReadStringHead(std::int32_t& id, std::string_view& text);
  // The record in a member (inArray false) or item position. Library records
  // in front of it are read on the way.
  bool ReadValueHead(bool inArray, ValueHead& out);
  // The record of item `index` of an array of `count`; a run of nulls must
  // end within the array.
  bool ReadItemHead(std::int64_t index, std::int64_t count, ValueHead& out);
  // The type of the next record at the top level, library records read on
  // the way: MessageEnd, or a string, class or array record to read on.
  bool ReadTopLevelType(RecordType& out);

  // The layouts read so far, owned by the decoder until taken.
  std::vector<std::unique_ptr<ClassLayout>> TakeLayouts() { return std::move(layouts_); }

 private:
  [[gnu::noinline]] bool Short(std::size_t count, std::string_view what);
  bool ReadChar(Char& out);
  bool ReadDecimal(Decimal& out);
  bool ItemsFit(PrimitiveType type, std::int64_t count);
  bool LibraryName(std::int32_t id, std::size_t offset, std::string& out);
  bool ReadClassInfo(std::int32_t& id, ClassLayout& layout);
  bool ReadTypeInfos(MemberType* const* types, std::size_t count);
  bool ReadBinaryArrayInfo(ArrayShape& shape, MemberType& element);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
  Error error_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<std::unique_ptr<ClassLayout>> layouts_;
  std::unordered_map<std::int32_t, const ClassLayout*> layoutsById_;
  // ClassWithId records mostly name the layout the one before them named.
  std::int32_t lastMetadataId_ = 0;
  const ClassLayout* lastLayout_ = nullptr;
};

}  // namespace engine::nrbf
