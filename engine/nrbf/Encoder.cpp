/*
 * Appends NRBF values and record heads to one growing buffer, in the order of the calls. The
 * writes end in Room, which hands out the next bytes and calls Grow when they run out. A head that
 * names a library first has LibraryId write the BinaryLibrary record and only then starts its own,
 * because one record cannot interrupt another. The library map and the id counter last as long as
 * the encoder, so one encoder serves one stream.
 */
#include "engine/nrbf/Encoder.h"

#include <algorithm>

namespace engine::nrbf {

// At least doubles the buffer, so many small writes cost few reallocations; the second operand
// covers a single write larger than that. Pointers from an earlier Room call are invalid
// afterwards.
void Encoder::Grow(std::size_t count) { out_.resize(std::max(2 * out_.size(), used_ + count)); }

// The length goes first, seven bits a byte from the low end, with the high bit set while more
// follow: 300 becomes AC 02. An empty string is the single byte 0.
void Encoder::String(std::string_view text) {
  ENGINE_ASSERT(text.size() <= 0x7FFFFFFF, "a string longer than 2^31 - 1 bytes");
  auto length = static_cast<std::uint32_t>(text.size());
  do {
    std::uint8_t byte = length & 0x7F;
    length >>= 7;
    Byte(length ? static_cast<std::uint8_t>(byte | 0x80) : byte);
  } while (length);
  if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
}

// Code point U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
void Encoder::Utf8(char32_t code) {
  if (code < 0x80) {
    Byte(static_cast<std::uint8_t>(code));
  } else if (code < 0x800) {
    Byte(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
    Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    Byte(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
    Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
    Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
  } else {
    Byte(static_cast<std::uint8_t>(0xF0 | ((code >> 18) & 0x07)));
    Byte(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
    Byte(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
    Byte(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
  }
}

void Encoder::PrimitiveValue(const Primitive& value) {
  std::visit([this](const auto& v) { PrimitiveAs(v); }, value);
}

std::int32_t Encoder::LibraryId(const std::string& name) {
  auto found = libraries_.find(name);
  if (found != libraries_.end()) return found->second;
  const std::int32_t id = NextId();
  libraries_.emplace(name, id);
  Byte(RecordType::BinaryLibrary);
  Int32(id);
  String(name);
  return id;
}

// Two passes, because the format puts the type bytes of all members ahead of the details of any.
void Encoder::TypeBytes(std::span<const MemberType* const> types) {
  for (const MemberType* type : types) Byte(static_cast<std::uint8_t>(type->binaryType));
  for (const MemberType* type : types) {
    switch (type->binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type->primitiveType)); break;
      case BinaryType::SystemClass: String(type->className); break;
      case BinaryType::Class:
        String(type->className);
        // at() throws for a library without an id, so callers run EnsureLibrary or LibraryId
        // first.
        Int32(libraries_.at(type->library));
        break;
      default: break;
    }
  }
}

void Encoder::ClassHead(const ClassLayout& layout, std::int32_t id, std::int32_t metadataId) {
  if (metadataId != 0) {
    Byte(RecordType::ClassWithId);
    Int32(id);
    Int32(metadataId);
    return;
  }
  const std::int32_t libraryId = layout.IsSystemClass() ? 0 : LibraryId(layout.library);
  // Must come before the type byte below: a library seen for the first time writes a whole record
  // here.
  for (const MemberInfo& member : layout.members) EnsureLibrary(member.type);
  Byte(layout.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
  Int32(id);
  String(layout.name);
  Int32(static_cast<std::int32_t>(layout.members.size()));
  std::vector<const MemberType*> types;
  types.reserve(layout.members.size());
  for (const MemberInfo& member : layout.members) {
    String(member.name);
    types.push_back(&member.type);
  }
  TypeBytes(types);
  if (!layout.IsSystemClass()) Int32(libraryId);
}

// Leaves out the element type; the caller has to follow with TypeBytes.
void Encoder::BinaryArrayHead(std::int32_t id, const ArrayShape& shape) {
  Byte(RecordType::BinaryArray);
  Int32(id);
  Byte(static_cast<std::uint8_t>(shape.kind));
  Int32(shape.Rank());
  Int32(shape.length);
  for (std::int32_t length : shape.moreLengths) Int32(length);
  for (std::int32_t bound : shape.lowerBounds) Int32(bound);
}

void Encoder::PrimitiveArrayHead(std::int32_t id, const ArrayShape& shape, PrimitiveType type) {
  if (shape.IsSingle()) {
    Byte(RecordType::ArraySinglePrimitive);
    Int32(id);
    Int32(shape.length);
    Byte(static_cast<std::uint8_t>(type));
    return;
  }
  BinaryArrayHead(id, shape);
  const MemberType element = MemberType::Of(type);
  const MemberType* types[] = {&element};
  TypeBytes(types);
}

void Encoder::ObjectArrayHead(std::int32_t id, const ArrayShape& shape, const MemberType& element) {
  const BinaryType type = element.binaryType;
  if (shape.IsSingle() && (type == BinaryType::String || type == BinaryType::Object)) {
    Byte(type == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
    Int32(id);
    Int32(shape.length);
    return;
  }
  EnsureLibrary(element);
  BinaryArrayHead(id, shape);
  const MemberType* types[] = {&element};
  TypeBytes(types);
}

// A count of 0 writes nothing. In a single-dimension array 255 nulls take two bytes, the count
// fitting in one, while 256 need the five-byte form.
void Encoder::Nulls(std::int64_t count, bool single) {
  if (!single) {
    for (std::int64_t i = 0; i < count; ++i) Byte(RecordType::ObjectNull);
  } else if (count == 1) {
    Byte(RecordType::ObjectNull);
  } else if (count > 1 && count < 256) {
    Byte(RecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else if (count >= 256) {
    Byte(RecordType::ObjectNullMultiple);
    Int32(static_cast<std::int32_t>(count));
  }
}

}  // namespace engine::nrbf
