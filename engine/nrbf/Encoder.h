#pragma once
// The byte level of writing an MS-NRBF stream as .NET writes it, shared by
// the graph writer and the record writer: raw values, strings, libraries
// before their first use, class heads (the layout the first time, ClassWithId
// after), array heads, runs of nulls, and .NET's id counter.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/nrbf/Records.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

class Encoder {
 public:
  explicit Encoder(std::size_t expectedSize = 4096) { out_.resize(expectedSize); }

  // .NET takes a number for every id look-up, also of objects it has seen.
  std::int32_t NextId() { return ++counter_; }

  // The stream so far; the encoder is done with it.
  std::string Take() {
    out_.resize(used_);
    return std::move(out_);
  }

  // ---- bytes ----------------------------------------------------------------

  void Byte(std::uint8_t value) { *Room(1) = static_cast<char>(value); }
  void Byte(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

  template <class T>
  void Raw(T value) {
    std::uint64_t bits = 0;
    if constexpr (std::is_same_v<T, float>) {
      bits = std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_same_v<T, double>) {
      bits = std::bit_cast<std::uint64_t>(value);
    } else {
      bits = static_cast<std::make_unsigned_t<T>>(value);
    }
    char* bytes = Room(sizeof(T));
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(bytes, &bits, sizeof(T));  // one store; the stream is little-endian too
    } else {
      for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  }
  void Int32(std::int32_t value) { Raw(value); }
  void String(std::string_view text);

  template <class T>
  void PrimitiveAs(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      Byte(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, Char>) {
      Utf8(value.codePoint);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      String(value.Text());
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      Raw(value.ticks);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      Raw(value.ToBinary());
    } else {
      Raw(value);
    }
  }
  void PrimitiveValue(const Primitive& value);

  // Items of T, the C++ type of their primitive type, from any container.
  template <class T, class Items>
  void PrimitiveItems(const Items& items) {
    using Item = typename Items::value_type;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && sizeof(Item) == sizeof(T) &&
                  std::is_arithmetic_v<Item> && std::endian::native == std::endian::little) {
      const std::size_t bytes = items.size() * sizeof(T);
      if (bytes > 0) std::memcpy(Room(bytes), items.data(), bytes);
    } else {
      for (const auto& item : items) PrimitiveAs(static_cast<T>(item));
    }
  }

  // ---- records --------------------------------------------------------------

  // The library's id, its BinaryLibrary record written on first use.
  std::int32_t LibraryId(const std::string& name);
  // A class record's head. `metadataId` is the id of the earlier record of
  // the same layout, or 0 for the first, which carries the layout (and the
  // libraries it names, written ahead of it).
  void ClassHead(const ClassLayout& layout, std::int32_t id, std::int32_t metadataId);
  // ArraySinglePrimitive for one dimension, else BinaryArray.
  void PrimitiveArrayHead(std::int32_t id, const ArrayShape& shape, PrimitiveType type);
  // ArraySingleString / ArraySingleObject where they fit, else BinaryArray
  // (its element's library written ahead of it).
  void ObjectArrayHead(std::int32_t id, const ArrayShape& shape, const MemberType& element);
  // `count` empty slots; merged into runs in one-dimensional arrays, as .NET does.
  void Nulls(std::int64_t count, bool single);
  void Reference(std::int32_t id) {
    Byte(RecordType::MemberReference);
    Int32(id);
  }

 private:
  // The next `count` bytes of the stream to fill. out_ is sized ahead and
  // holds the stream in its first used_ bytes.
  char* Room(std::size_t count) {
    if (out_.size() - used_ < count) [[unlikely]]
      Grow(count);
    char* room = out_.data() + used_;
    used_ += count;
    return room;
  }
  [[gnu::noinline]] void Grow(std::size_t count);
  void Utf8(char32_t code);
  void EnsureLibrary(const MemberType& type) {
    if (type.binaryType == BinaryType::Class) LibraryId(type.library);
  }
  void TypeBytes(std::span<const MemberType* const> types);
  void BinaryArrayHead(std::int32_t id, const ArrayShape& shape);

  std::string out_;
  std::size_t used_ = 0;
  std::int32_t counter_ = 0;
  std::unordered_map<std::string, std::int32_t> libraries_;
};

}  // namespace engine::nrbf
