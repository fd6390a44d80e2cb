/*
 * Turns the bytes of a serialized stream into heads and values, moving one position forward as it
 * reads. A caller starts with the header, then alternates between asking for the next record's
 * type and reading that record's head; the values behind a head are left to the caller. Libraries
 * and class layouts met on the way are remembered by id, because later records name them only by
 * that id. Counts from the stream are compared with the bytes left before memory is sized by them.
 * Methods return false on failure, and the error keeps the first message and its offset.
 */
#include "engine/nrbf/Decoder.h"

#include <limits>

namespace engine::nrbf {
namespace {

constexpr int MAX_RANK = 32;  // .NET's limit for array dimensions
constexpr std::int64_t MAX_ELEMENTS = std::numeric_limits<std::int32_t>::max();

}  // namespace

// Returns false so that a caller can report and leave in one statement. A failure reported after
// the first leaves the message and offset as they are, so the innermost cause survives while
// callers unwind.
bool Decoder::Fail(std::string message, std::size_t offset) {
  if (!failed_) error_ = Error{std::move(message), offset};
  failed_ = true;
  return false;
}

bool Decoder::Short(std::size_t count, std::string_view what) {
  return Fail(std::string(what) + " needs " + std::to_string(static_cast<std::int64_t>(count)) + " bytes, " +
                  std::to_string(static_cast<std::int64_t>(Left())) + " left",
              pos_);
}

bool Decoder::ReadCount(std::int32_t& out, std::string_view what) {
  // Taken before the read, so the error points at the count itself and not at the byte after it.
  const std::size_t at = pos_;
  if (!ReadInt32(out, what)) return false;
  if (out < 0) return Fail(std::string(what) + " is negative (" + std::to_string(out) + ")", at);
  return true;
}

bool Decoder::ReadString(std::string_view& out, std::string_view what) {
  const std::size_t at = pos_;
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t byte = 0;
    if (!ReadByte(byte, what)) return false;
    // Four bytes give 28 bits, so the fifth may add only 3 more. The test also refuses a
    // continuation bit there, which ends the loop after five bytes at most. As an example of the
    // coding, AC 02 gives 0x2C + (2 << 7) = 300.
    if (i == 4 && byte > 0x07) return Fail("length of " + std::string(what) + " exceeds 2^31 - 1", at);
    length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if (!(byte & 0x80)) break;
  }
  if (!Need(length, what)) return false;
  // No copy is made: the view is valid only as long as the bytes the decoder was given.
  out = bytes_.substr(pos_, length);
  pos_ += length;
  return true;
}

bool Decoder::ReadChar(Char& out) {
  const std::size_t at = pos_;
  std::uint8_t lead = 0;
  if (!ReadByte(lead, "Char")) return false;
  int extra = 0;
  char32_t code = lead;
  // The lead byte tells how many continuation bytes follow and holds the top bits of the code
  // point. E2 82 AC has extra 2 and code 2, then becomes 0x82 and finally 0x20AC.
  if (lead >= 0xF0 && lead < 0xF8) {
    extra = 3, code = lead & 0x07;
  } else if (lead >= 0xE0) {
    extra = 2, code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    extra = 1, code = lead & 0x1F;
  } else if (lead >= 0x80) {
    return Fail("Char is not UTF-8", at);
  }
  // Leads from F8 up have fallen into the three-byte branch above, so they must be refused before
  // any continuation byte is read.
  if (lead >= 0xF8) return Fail("Char is not UTF-8", at);
  for (int i = 0; i < extra; ++i) {
    std::uint8_t next = 0;
    if (!ReadByte(next, "Char")) return false;
    if ((next & 0xC0) != 0x80) return Fail("Char is not UTF-8", at);
    code = (code << 6) | (next & 0x3F);
  }
  out.codePoint = code;
  return true;
}

bool Decoder::ReadDecimal(Decimal& out) {
  const std::size_t at = pos_;
  std::string_view text;
  if (!ReadString(text, "Decimal")) return false;
  if (text.size() > Decimal::MAX_TEXT) {
    return Fail("Decimal text of " + std::to_string(static_cast<std::int64_t>(text.size())) + " bytes", at);
  }
  out = Decimal::Of(text);
  return true;
}

bool Decoder::ReadPrimitive(PrimitiveType type, Primitive& out) {
  // The variant is first switched to the alternative for the type, then filled in place. After a
  // failed read it therefore already holds the new type.
  return VisitValueType(type,
                        [&]<class T>(std::type_identity<T>) { return ReadPrimitiveAs(out.template emplace<T>()); });
}

// Runs before an array is sized or skipped, so a huge count in a short stream fails here and not
// in an allocation. For types of varying length it is only a lower bound, and each item is still
// checked as it is read.
bool Decoder::ItemsFit(PrimitiveType type, std::int64_t count) {
  // count < 2^31 and 8 bytes at most each: the product cannot overflow.
  if (count >= 0 && static_cast<std::uint64_t>(count) * MinWireSize(type) <= Left()) return true;
  return Fail(std::to_string(count) + " items of " + std::string(Name(type)) + " need more than the " +
                  std::to_string(static_cast<std::int64_t>(Left())) + " bytes left",
              pos_);
}

bool Decoder::SkipPrimitiveItems(PrimitiveType type, std::int64_t count) {
  if (!ItemsFit(type, count)) return false;
  // Char and Decimal vary in length, so their end is found only by decoding each item. The other
  // types have a fixed size and are passed in one step.
  if (type != PrimitiveType::Char && type != PrimitiveType::Decimal) {
    pos_ += static_cast<std::size_t>(count) * MinWireSize(type);
    return true;
  }
  Primitive ignored;
  for (std::int64_t i = 0; i < count; ++i) {
    if (!ReadPrimitive(type, ignored)) return false;
  }
  return true;
}

bool Decoder::ReadValueTypeByte(PrimitiveType& out, std::string_view what) {
  const std::size_t at = pos_;
  std::uint8_t byte = 0;
  if (!ReadByte(byte, what)) return false;
  // The cast comes before the check, so on failure the output holds a value that must not be used.
  out = static_cast<PrimitiveType>(byte);
  if (!IsValueType(out)) return Fail(std::string(what) + " " + std::to_string(byte) + " is no value type", at);
  return true;
}

bool Decoder::ReadHeader(std::int32_t& rootId) {
  std::uint8_t type = 0;
  std::int32_t headerId = 0, major = 0, minor = 0;
  if (!ReadByte(type, "stream header")) return false;
  if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
    return Fail("no stream header (record type " + std::to_string(type) + ")", 0);
  }
  if (!ReadInt32(rootId, "stream header") || !ReadInt32(headerId, "stream header") ||
      !ReadInt32(major, "stream header") || !ReadInt32(minor, "stream header")) {
    return false;
  }
  if (major != 1 || minor != 0) {
    // Offset 9 is where the major version starts: 1 type byte and two 4-byte ids stand before it.
    // Like the 0 above, it holds only if the header is read from the start of the stream.
    return Fail("stream version " + std::to_string(major) + "." + std::to_string(minor) + " (1.0 expected)", 9);
  }
  return true;
}

bool Decoder::ReadLibrary() {
  const std::size_t at = pos_;
  std::int32_t id = 0;
  std::string name;
  if (!ReadInt32(id, "library id") || !ReadString(name, "library name")) return false;
  // emplace does not replace an existing entry, so a repeated id shows up as a failed insertion
  // and the first name stays.
  if (!libraries_.emplace(id, std::move(name)).second)
    return Fail("library id " + std::to_string(id) + " is used twice", at);
  return true;
}

bool Decoder::LibraryName(std::int32_t id, std::size_t offset, std::string& out) {
  auto found = libraries_.find(id);
  if (found == libraries_.end())
    return Fail("library " + std::to_string(id) + " is not declared before its use", offset);
  out = found->second;
  return true;
}

// ClassInfo: id, name, member names.
bool Decoder::ReadClassInfo(std::int32_t& id, ClassLayout& layout) {
  constexpr std::size_t MIN_BYTES_PER_MEMBER = 2;  // a name's length and its type or value
  std::int32_t count = 0;
  if (!ReadInt32(id, "object id") || !ReadString(layout.name, "class name") || !ReadCount(count, "member count")) {
    return false;
  }
  // Checked before the resize below, which would otherwise allocate whatever the stream asks for.
  // With 100 bytes left, 50 members pass and 51 are refused; pos_ - 4 points back at the count.
  if (static_cast<std::uint64_t>(count) * MIN_BYTES_PER_MEMBER > Left()) {
    return Fail(std::to_string(count) + " members of " + layout.name + " cannot fit in the " +
                    std::to_string(static_cast<std::int64_t>(Left())) + " bytes left",
                pos_ - 4);
  }
  layout.members.resize(static_cast<std::size_t>(count));
  for (MemberInfo& member : layout.members) {
    if (!ReadString(member.name, "member name")) return false;
  }
  return true;
}

// The stream holds all type bytes first and then the extra details of those types that have some,
// in the same order. Hence two passes: merging them would take the second member's type byte for
// the first one's details.
bool Decoder::ReadTypeInfos(MemberType* const* types, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = pos_;
    std::uint8_t byte = 0;
    if (!ReadByte(byte, "member type")) return false;
    if (byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("binary type " + std::to_string(byte) + " is unknown", at);
    }
    types[i]->binaryType = static_cast<BinaryType>(byte);
  }
  for (std::size_t i = 0; i < count; ++i) {
    MemberType* type = types[i];
    switch (type->binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!ReadValueTypeByte(type->primitiveType, "primitive type")) return false;
        break;
      case BinaryType::SystemClass:
        if (!ReadString(type->className, "class name")) return false;
        break;
      case BinaryType::Class: {
        std::int32_t libraryId = 0;
        if (!ReadString(type->className, "class name")) return false;
        const std::size_t at = pos_;
        if (!ReadInt32(libraryId, "library id") || !LibraryName(libraryId, at, type->library)) return false;
        break;
      }
      // The remaining types have no details, so no byte is consumed for them.
      default: break;
    }
  }
  return true;
}

bool Decoder::ReadClassHead(RecordType type, int depth, ClassHead& out) {
  const std::size_t at = pos_;
  // The record type byte has already been read, so at - 1 is where the record starts.
  if (depth > MAX_NESTING) return Fail("class records nest deeper than " + std::to_string(MAX_NESTING), at - 1);
  if (type == RecordType::ClassWithId) {
    std::int32_t metadataId = 0;
    if (!ReadInt32(out.id, "object id") || !ReadInt32(metadataId, "metadata id")) return false;
    // Repeated records of one class skip the map lookup. The id alone is not enough, as
    // lastLayout_ is null at the start and after each new layout.
    if (!lastLayout_ || metadataId != lastMetadataId_) {
      auto found = layoutsById_.find(metadataId);
      if (found == layoutsById_.end())
        return Fail("ClassWithId refers to unknown class " + std::to_string(metadataId), at + 4);
      lastMetadataId_ = metadataId;
      lastLayout_ = found->second;
    }
    out.layout = lastLayout_;
  } else {
    auto read = std::make_unique<ClassLayout>();
    const bool typed =
        type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
    if (!ReadClassInfo(out.id, *read)) return false;
    if (typed) {
      std::vector<MemberType*> types;
      types.reserve(read->members.size());
      for (MemberInfo& member : read->members) types.push_back(&member.type);
      if (!ReadTypeInfos(types.data(), types.size())) return false;
    }
    // Without types every value carries its own record (MemberPrimitiveTyped for primitives).
    if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
      const std::size_t libraryAt = pos_;
      std::int32_t libraryId = 0;
      if (!ReadInt32(libraryId, "library id") || !LibraryName(libraryId, libraryAt, read->library)) return false;
    }
    // The layout is held by unique_ptr, so the raw pointers in the map and in heads stay valid
    // when the vector grows. They depend on whoever owns the layouts after TakeLayouts().
    out.layout = layouts_.emplace_back(std::move(read)).get();
    layoutsById_[out.id] = out.layout;
    // The new layout may have taken over the id the cache stands for, so the next ClassWithId must
    // go through the map again.
    lastLayout_ = nullptr;
  }
  // Each member's value takes at least one byte. This matters most for ClassWithId, which reads no
  // member names and so has not yet been measured against the bytes left.
  if (out.layout->members.size() > Left()) {
    return Fail("the values of " + out.layout->name + " cannot fit in the bytes left", pos_);
  }
  return true;
}

bool Decoder::ReadBinaryArrayInfo(ArrayShape& shape, MemberType& element) {
  const std::size_t at = pos_;
  std::uint8_t kind = 0;
  std::int32_t rank = 0;
  if (!ReadByte(kind, "array kind")) return false;
  if (kind > static_cast<std::uint8_t>(ArrayKind::RectangularOffset)) {
    return Fail("array kind " + std::to_string(kind) + " is unknown", at);
  }
  shape.kind = static_cast<ArrayKind>(kind);
  if (!ReadInt32(rank, "array rank")) return false;
  if (rank < 1 || rank > MAX_RANK) return Fail("array rank " + std::to_string(rank), at + 1);
  // The first dimension is kept in shape.length and the others here, so a one-dimensional array
  // leaves this empty.
  shape.moreLengths.assign(static_cast<std::size_t>(rank - 1), 0);
  if (!ReadCount(shape.length, "array length")) return false;
  std::int64_t count = shape.length;
  for (std::int32_t& length : shape.moreLengths) {
    if (!ReadCount(length, "array length")) return false;
    count *= length;
    // Testing after each factor keeps the product below 2^31 before the next multiplication, so 64
    // bits cannot overflow. Lengths 65536 and 32768 give exactly 2^31 and are refused.
    if (count > MAX_ELEMENTS) return Fail("array of more than 2^31 - 1 elements", pos_ - 4);
  }
  const bool offset = shape.kind == ArrayKind::SingleOffset || shape.kind == ArrayKind::JaggedOffset ||
                      shape.kind == ArrayKind::RectangularOffset;
  // Lower bounds are in the stream only for the offset kinds, one per dimension after all the
  // lengths. Reading them for another kind would swallow the element type.
  if (offset) {
    shape.lowerBounds.assign(static_cast<std::size_t>(rank), 0);
    for (std::int32_t& bound : shape.lowerBounds) {
      if (!ReadInt32(bound, "array lower bound")) return false;
    }
  }
  // An array has one element type, coded like a member's, so a list of one goes through the same
  // reader.
  MemberType* types[] = {&element};
  return ReadTypeInfos(types, 1);
}

bool Decoder::ReadArrayHead(RecordType type, int depth, ArrayHead& out) {
  const std::size_t at = pos_;
  if (depth > MAX_NESTING) return Fail("arrays nest deeper than " + std::to_string(MAX_NESTING), at - 1);
  if (!ReadInt32(out.id, "array id")) return false;
  if (type == RecordType::BinaryArray) return ReadBinaryArrayInfo(out.shape, out.element);
  // `out` is fresh: a single dimension and no class names.
  out.shape.kind = ArrayKind::Single;
  if (!ReadCount(out.shape.length, "array length")) return false;
  if (type == RecordType::ArraySinglePrimitive) {
    out.element.binaryType = BinaryType::Primitive;
    return ReadValueTypeByte(out.element.primitiveType, "primitive type");
  }
  out.element.binaryType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
  return true;
}

bool Decoder::ReadStringHead(std::int32_t& id, std::string_view& text) {
  return ReadInt32(id, "string id") && ReadString(text, "string");
}

bool Decoder::ReadValueHead(bool inArray, ValueHead& out) {
  while (true) {
    // Set anew on each round, so after leading libraries it names the value's own record.
    out.offset = pos_;
    std::uint8_t byte = 0;
    if (!ReadByte(byte, "value record")) return false;
    out.type = static_cast<RecordType>(byte);
    switch (out.type) {
      case RecordType::BinaryLibrary:
        if (!ReadLibrary()) return false;
        continue;
      case RecordType::ObjectNull: out.kind = ValueHead::Kind::Null; return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        // A member position holds exactly one value, so a run of nulls makes sense only among
        // array items.
        if (!inArray) return Fail("a run of nulls stands for a member", out.offset);
        out.kind = ValueHead::Kind::NullRun;
        if (out.type == RecordType::ObjectNullMultiple256) {
          std::uint8_t count = 0;
          if (!ReadByte(count, "null count")) return false;
          out.nullCount = count;
        } else if (!ReadInt32(out.nullCount, "null count")) {
          return false;
        }
        // The one-byte form can say 0 and the Int32 form can be negative as well; a run has to
        // cover at least one item.
        if (out.nullCount < 1) return Fail("a run of " + std::to_string(out.nullCount) + " nulls", out.offset);
        return true;
      }
      case RecordType::MemberReference:
        out.kind = ValueHead::Kind::Reference;
        return ReadInt32(out.referenceId, "reference id");
      case RecordType::MemberPrimitiveTyped: {
        out.kind = ValueHead::Kind::Primitive;
        PrimitiveType primitiveType{};
        return ReadValueTypeByte(primitiveType, "primitive type") && ReadPrimitive(primitiveType, out.primitive);
      }
      default:
        if (out.type == RecordType::BinaryObjectString || IsClassRecord(out.type) || IsArrayRecord(out.type)) {
          // Only the type byte has been consumed. The caller goes on with the string, class or
          // array head that matches out.type.
          out.kind = ValueHead::Kind::Object;
          return true;
        }
        return Fail("record type " + std::to_string(byte) + " cannot stand for a value", out.offset);
    }
  }
}

bool Decoder::ReadItemHead(std::int64_t index, std::int64_t count, ValueHead& out) {
  const std::size_t at = pos_;
  if (!ReadValueHead(true, out)) return false;
  // With 10 items and index 7, a run of 3 just fits and a run of 4 is refused.
  if (out.kind == ValueHead::Kind::NullRun && out.nullCount > count - index) {
    return Fail(
        "a run of " + std::to_string(out.nullCount) + " nulls passes the end of an array of " + std::to_string(count),
        at);
  }
  return true;
}

bool Decoder::ReadTopLevelType(RecordType& out) {
  while (true) {
    const std::size_t at = pos_;
    std::uint8_t byte = 0;
    // Testing for the end here gives a clearer message than a short read would. It also means the
    // one-byte read below cannot fail, so its result is not checked.
    if (Left() == 0) return Fail("the stream ends without MessageEnd", at);
    ReadByte(byte, "record");
    out = static_cast<RecordType>(byte);
    if (out == RecordType::BinaryLibrary) {
      if (!ReadLibrary()) return false;
      continue;
    }
    // Nulls, references and typed primitives stand only for values inside an object or array, so
    // they fall through to the errors below.
    if (out == RecordType::MessageEnd || out == RecordType::BinaryObjectString || IsClassRecord(out) ||
        IsArrayRecord(out)) {
      return true;
    }
    if (out == RecordType::MethodCall || out == RecordType::MethodReturn) {
      return Fail("remoting record " + std::to_string(byte) + " in a data stream", at);
    }
    return Fail("record type " + std::to_string(byte) + " cannot stand at the top level", at);
  }
}

}  // namespace engine::nrbf
