#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/nrbf/Records.h"

namespace engine::nrbf {
namespace {

constexpr int MAX_RANK = 32;  // .NET's limit for array dimensions
constexpr std::int64_t MAX_ELEMENTS = std::numeric_limits<std::int32_t>::max();

std::string Number(std::int64_t n) { return std::to_string(n); }

// One value record in a member or item position.
struct Slot {
  Value value;
  std::int32_t nullCount = 0;  // > 0: a run of that many nulls (items only)
  bool isReference = false;
  std::int32_t referenceId = 0;
  std::size_t referenceOffset = 0;
};

// A MemberReference waiting for the end of the stream: forward references
// are normal, so every reference is resolved once everything is read.
struct Pending {
  Object* owner;
  std::size_t slot;  // member index of a class, item index of an array
  std::int32_t id;
  std::size_t offset;
};

class StreamReader {
 public:
  explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}

  Result<Graph> Run() {
    std::int32_t rootId = 0;
    if (ReadHeader(rootId) && ReadRecords() && IndexIds() && Resolve()) {
      graph_.root = Find(rootId);
      if (!graph_.root) return Error{"root object " + Number(rootId) + " is not in the stream", 1};
      return std::move(graph_);
    }
    return error_;
  }

 private:
  // ---- bytes ----------------------------------------------------------------

  bool Fail(std::string message, std::size_t offset) {
    if (!failed_) error_ = Error{std::move(message), offset};
    failed_ = true;
    return false;
  }

  std::size_t Left() const { return bytes_.size() - pos_; }

  bool Need(std::size_t count, std::string_view what) {
    if (count <= Left()) [[likely]] return true;
    return Short(count, what);
  }

  [[gnu::noinline]] bool Short(std::size_t count, std::string_view what) {
    return Fail(std::string(what) + " needs " + Number(static_cast<std::int64_t>(count)) + " bytes, " +
                    Number(static_cast<std::int64_t>(Left())) + " left",
                pos_);
  }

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

  bool ReadCount(std::int32_t& out, std::string_view what) {
    const std::size_t at = pos_;
    if (!ReadInt32(out, what)) return false;
    if (out < 0) return Fail(std::string(what) + " is negative (" + Number(out) + ")", at);
    return true;
  }

  // LengthPrefixedString: a 7-bit varint byte length, then UTF-8.
  bool ReadString(std::string& out, std::string_view what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t byte = 0;
      if (!ReadByte(byte, what)) return false;
      if (i == 4 && byte > 0x07) return Fail("length of " + std::string(what) + " exceeds 2^31 - 1", at);
      length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
      if (!(byte & 0x80)) break;
    }
    if (!Need(length, what)) return false;
    out.assign(bytes_.data() + pos_, length);
    pos_ += length;
    return true;
  }

  bool ReadChar(Char& out) {
    const std::size_t at = pos_;
    std::uint8_t lead = 0;
    if (!ReadByte(lead, "Char")) return false;
    int extra = 0;
    char32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
      extra = 3, code = lead & 0x07;
    } else if (lead >= 0xE0) {
      extra = 2, code = lead & 0x0F;
    } else if (lead >= 0xC0) {
      extra = 1, code = lead & 0x1F;
    } else if (lead >= 0x80) {
      return Fail("Char is not UTF-8", at);
    }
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
      const std::size_t at = pos_;
      std::string text;
      if (!ReadString(text, "Decimal")) return false;
      if (text.size() > Decimal::MAX_TEXT) return Fail("Decimal text of " + Number(static_cast<std::int64_t>(text.size())) + " bytes", at);
      out = Decimal::Of(text);
      return true;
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

  bool ReadPrimitive(PrimitiveType type, Primitive& out) {
    return VisitValueType(type, [&]<class T>(std::type_identity<T>) {
      return ReadPrimitiveAs(out.template emplace<T>());
    });
  }

  bool ReadPrimitiveItems(PrimitiveType type, std::int64_t count, PrimitiveItems& out) {
    if (static_cast<std::uint64_t>(count) > Left() / MinWireSize(type)) {
      return Fail(Number(count) + " items of " + std::string(Name(type)) + " need more than the " +
                      Number(static_cast<std::int64_t>(Left())) + " bytes left",
                  pos_);
    }
    const auto n = static_cast<std::size_t>(count);
    return VisitValueType(type, [&]<class T>(std::type_identity<T>) {
      if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && std::endian::native == std::endian::little) {
        auto& vector = out.template emplace<std::pmr::vector<T>>(n, graph_.Memory());
        if (n > 0) std::memcpy(vector.data(), bytes_.data() + pos_, n * sizeof(T));
        pos_ += n * sizeof(T);
        return true;
      } else {
        auto& vector = out.template emplace<std::pmr::vector<T>>(graph_.Memory());
        vector.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
          T value{};
          if (!ReadPrimitiveAs(value)) return false;
          vector.push_back(std::move(value));
        }
        return true;
      }
    });
  }

  bool ReadValueTypeByte(PrimitiveType& out, std::string_view what) {
    const std::size_t at = pos_;
    std::uint8_t byte = 0;
    if (!ReadByte(byte, what)) return false;
    out = static_cast<PrimitiveType>(byte);
    if (!IsValueType(out)) return Fail(std::string(what) + " " + Number(byte) + " is no value type", at);
    return true;
  }

  // ---- objects ----------------------------------------------------------------

  bool Register(Object& object, std::int32_t id, std::size_t offset) {
    if (id == 0) return Fail("object id 0", offset);
    ids_.push_back({id, &object, offset});
    return true;
  }

  // Sorted once the stream is read, for the references to look up.
  // .NET's ids are nearly contiguous: then a table by id answers at once;
  // otherwise the ids are sorted for a binary search.
  bool IndexIds() {
    if (ids_.empty()) return true;
    auto [low, high] = std::minmax_element(ids_.begin(), ids_.end(),
                                           [](const IdEntry& a, const IdEntry& b) { return a.id < b.id; });
    const std::int64_t span = std::int64_t{high->id} - low->id + 1;
    if (span <= 4 * static_cast<std::int64_t>(ids_.size()) + 64) {
      firstId_ = low->id;
      table_.assign(static_cast<std::size_t>(span), nullptr);
      for (const IdEntry& entry : ids_) {  // in stream order: a repeat is the later record
        Object*& slot = table_[static_cast<std::size_t>(entry.id - firstId_)];
        if (slot) return Fail("object id " + Number(entry.id) + " is used twice", entry.offset);
        slot = entry.object;
      }
      return true;
    }
    std::sort(ids_.begin(), ids_.end(), [](const IdEntry& a, const IdEntry& b) {
      return a.id != b.id ? a.id < b.id : a.offset < b.offset;
    });
    for (std::size_t i = 1; i < ids_.size(); ++i) {
      if (ids_[i].id == ids_[i - 1].id) return Fail("object id " + Number(ids_[i].id) + " is used twice", ids_[i].offset);
    }
    return true;
  }

  Object* Find(std::int32_t id) const {
    if (!table_.empty()) {
      const std::int64_t slot = std::int64_t{id} - firstId_;
      return slot >= 0 && slot < static_cast<std::int64_t>(table_.size()) ? table_[static_cast<std::size_t>(slot)] : nullptr;
    }
    auto found = std::lower_bound(ids_.begin(), ids_.end(), id, [](const IdEntry& e, std::int32_t i) { return e.id < i; });
    return found != ids_.end() && found->id == id ? found->object : nullptr;
  }

  bool LibraryName(std::int32_t id, std::size_t offset, std::string& out) {
    auto found = libraries_.find(id);
    if (found == libraries_.end()) return Fail("library " + Number(id) + " is not declared before its use", offset);
    out = found->second;
    return true;
  }

  bool ReadHeader(std::int32_t& rootId) {
    std::uint8_t type = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!ReadByte(type, "stream header")) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail("no stream header (record type " + Number(type) + ")", 0);
    }
    if (!ReadInt32(rootId, "stream header") || !ReadInt32(headerId, "stream header") ||
        !ReadInt32(major, "stream header") || !ReadInt32(minor, "stream header")) {
      return false;
    }
    if (major != 1 || minor != 0) {
      return Fail("stream version " + Number(major) + "." + Number(minor) + " (1.0 expected)", 9);
    }
    return true;
  }

  bool ReadRecords() {
    while (true) {
      const std::size_t at = pos_;
      std::uint8_t byte = 0;
      if (Left() == 0) return Fail("the stream ends without MessageEnd", at);
      ReadByte(byte, "record");
      const auto type = static_cast<RecordType>(byte);
      Object* object = nullptr;
      switch (type) {
        case RecordType::MessageEnd:
          graph_.streamSize = pos_;
          return true;
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          if (!ReadClass(type, 0, false, object)) return false;
          break;
        case RecordType::BinaryObjectString:
          if (!ReadStringObject(object)) return false;
          break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          if (!ReadArray(type, 0, object)) return false;
          break;
        case RecordType::MethodCall:
        case RecordType::MethodReturn: return Fail("remoting record " + Number(byte) + " in a data stream", at);
        default: return Fail("record type " + Number(byte) + " cannot stand at the top level", at);
      }
    }
  }

  bool ReadLibrary() {
    const std::size_t at = pos_;
    std::int32_t id = 0;
    std::string name;
    if (!ReadInt32(id, "library id") || !ReadString(name, "library name")) return false;
    if (!libraries_.emplace(id, std::move(name)).second) return Fail("library id " + Number(id) + " is used twice", at);
    return true;
  }

  bool ReadStringObject(Object*& out) {
    const std::size_t at = pos_;
    std::int32_t id = 0;
    std::string text;
    if (!ReadInt32(id, "string id") || !ReadString(text, "string")) return false;
    out = &graph_.AddString(std::move(text));
    out->id = id;
    return Register(*out, id, at);
  }

  // ClassInfo: id, name, member names.
  bool ReadClassInfo(std::int32_t& id, ClassLayout& layout, std::size_t bytesPerMember) {
    std::int32_t count = 0;
    if (!ReadInt32(id, "object id") || !ReadString(layout.name, "class name") || !ReadCount(count, "member count")) {
      return false;
    }
    if (static_cast<std::uint64_t>(count) * bytesPerMember > Left()) {
      return Fail(Number(count) + " members of " + layout.name + " cannot fit in the " +
                      Number(static_cast<std::int64_t>(Left())) + " bytes left",
                  pos_ - 4);
    }
    layout.members.resize(static_cast<std::size_t>(count));
    for (MemberInfo& member : layout.members) {
      if (!ReadString(member.name, "member name")) return false;
    }
    return true;
  }

  bool ReadTypeInfos(std::vector<MemberType*> types) {
    for (MemberType* type : types) {
      const std::size_t at = pos_;
      std::uint8_t byte = 0;
      if (!ReadByte(byte, "member type")) return false;
      if (byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("binary type " + Number(byte) + " is unknown", at);
      }
      type->binaryType = static_cast<BinaryType>(byte);
    }
    for (MemberType* type : types) {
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
        default: break;
      }
    }
    return true;
  }

  bool ReadClass(RecordType type, int depth, bool inlineRecord, Object*& out) {
    const std::size_t at = pos_;
    if (depth > MAX_NESTING) return Fail("class records nest deeper than " + Number(MAX_NESTING), at - 1);
    std::int32_t id = 0;
    const ClassLayout* layout = nullptr;
    if (type == RecordType::ClassWithId) {
      std::int32_t metadataId = 0;
      if (!ReadInt32(id, "object id") || !ReadInt32(metadataId, "metadata id")) return false;
      auto found = layouts_.find(metadataId);
      if (found == layouts_.end()) return Fail("ClassWithId refers to unknown class " + Number(metadataId), at + 4);
      layout = found->second;
    } else {
      ClassLayout read;
      const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                         type == RecordType::SystemClassWithMembersAndTypes;
      if (!ReadClassInfo(id, read, 2)) return false;
      if (typed) {
        std::vector<MemberType*> types;
        for (MemberInfo& member : read.members) types.push_back(&member.type);
        if (!ReadTypeInfos(std::move(types))) return false;
      }
      // Without types every value carries its own record (MemberPrimitiveTyped for primitives).
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        const std::size_t libraryAt = pos_;
        std::int32_t libraryId = 0;
        if (!ReadInt32(libraryId, "library id") || !LibraryName(libraryId, libraryAt, read.library)) return false;
      }
      layout = graph_.AddLayout(std::move(read));
      layouts_[id] = layout;
    }
    if (layout->members.size() > Left()) {
      return Fail("the values of " + layout->name + " cannot fit in the bytes left", pos_);
    }
    Object& object = graph_.AddClass(layout);
    object.id = id;
    if (!Register(object, id, at)) return false;
    ClassObject& classObject = *object.As<ClassObject>();
    classObject.valueType = inlineRecord;
    const ClassLayout& classLayout = *classObject.layout;
    auto& values = classObject.values;
    for (std::size_t i = 0; i < classLayout.members.size(); ++i) {
      const MemberType& memberType = classLayout.members[i].type;
      if (memberType.binaryType == BinaryType::Primitive) {
        if (!ReadPrimitive(memberType.primitiveType, values[i].emplace<Primitive>())) return false;
        continue;
      }
      Slot slot;
      if (!ReadValueRecord(depth + 1, false, slot)) return false;
      if (slot.isReference) pending_.push_back({&object, i, slot.referenceId, slot.referenceOffset});
      values[i] = std::move(slot.value);
    }
    out = &object;
    return true;
  }

  bool ReadValueRecord(int depth, bool inArray, Slot& slot) {
    while (true) {
      const std::size_t at = pos_;
      std::uint8_t byte = 0;
      if (!ReadByte(byte, "value record")) return false;
      const auto type = static_cast<RecordType>(byte);
      Object* object = nullptr;
      switch (type) {
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          continue;
        case RecordType::ObjectNull: return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) return Fail("a run of nulls stands for a member", at);
          if (type == RecordType::ObjectNullMultiple256) {
            std::uint8_t count = 0;
            if (!ReadByte(count, "null count")) return false;
            slot.nullCount = count;
          } else if (!ReadInt32(slot.nullCount, "null count")) {
            return false;
          }
          if (slot.nullCount < 1) return Fail("a run of " + Number(slot.nullCount) + " nulls", at);
          return true;
        }
        case RecordType::MemberReference:
          slot.isReference = true;
          slot.referenceOffset = at;
          return ReadInt32(slot.referenceId, "reference id");
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType primitiveType{};
          Primitive value;
          if (!ReadValueTypeByte(primitiveType, "primitive type") || !ReadPrimitive(primitiveType, value)) return false;
          slot.value = std::move(value);
          return true;
        }
        case RecordType::BinaryObjectString:
          if (!ReadStringObject(object)) return false;
          slot.value = object;
          return true;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          if (!ReadClass(type, depth, true, object)) return false;
          slot.value = object;
          return true;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          if (!ReadArray(type, depth, object)) return false;
          slot.value = object;
          return true;
        default: return Fail("record type " + Number(byte) + " cannot stand for a value", at);
      }
    }
  }

  bool ReadArray(RecordType type, int depth, Object*& out) {
    const std::size_t at = pos_;
    if (depth > MAX_NESTING) return Fail("arrays nest deeper than " + Number(MAX_NESTING), at - 1);
    std::int32_t id = 0;
    if (!ReadInt32(id, "array id")) return false;
    ArrayShape shape;
    MemberType element;
    if (type == RecordType::BinaryArray) {
      if (!ReadBinaryArrayInfo(shape, element)) return false;
    } else {
      std::int32_t length = 0;
      if (!ReadCount(length, "array length")) return false;
      shape = ArrayShape::Single(length);
      if (type == RecordType::ArraySinglePrimitive) {
        element.binaryType = BinaryType::Primitive;
        if (!ReadValueTypeByte(element.primitiveType, "primitive type")) return false;
      } else {
        element = MemberType::Plain(type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object);
      }
    }
    const std::int64_t count = shape.ElementCount();
    if (element.binaryType == BinaryType::Primitive) {
      out = &graph_.Emplace<PrimitiveArray>(id, std::move(shape));
      if (!ReadPrimitiveItems(element.primitiveType, count, out->As<PrimitiveArray>()->items)) return false;
      return Register(*out, id, at);
    }
    out = &graph_.Emplace<ObjectArray>(id, std::move(shape), std::move(element));
    if (!Register(*out, id, at)) return false;
    return ReadItems(*out, count, depth);
  }

  bool ReadBinaryArrayInfo(ArrayShape& shape, MemberType& element) {
    const std::size_t at = pos_;
    std::uint8_t kind = 0;
    std::int32_t rank = 0;
    if (!ReadByte(kind, "array kind")) return false;
    if (kind > static_cast<std::uint8_t>(ArrayKind::RectangularOffset)) {
      return Fail("array kind " + Number(kind) + " is unknown", at);
    }
    shape.kind = static_cast<ArrayKind>(kind);
    if (!ReadInt32(rank, "array rank")) return false;
    if (rank < 1 || rank > MAX_RANK) return Fail("array rank " + Number(rank), at + 1);
    shape.moreLengths.assign(static_cast<std::size_t>(rank - 1), 0);
    if (!ReadCount(shape.length, "array length")) return false;
    std::int64_t count = shape.length;
    for (std::int32_t& length : shape.moreLengths) {
      if (!ReadCount(length, "array length")) return false;
      count *= length;
      if (count > MAX_ELEMENTS) return Fail("array of more than 2^31 - 1 elements", pos_ - 4);
    }
    const bool offset = shape.kind == ArrayKind::SingleOffset || shape.kind == ArrayKind::JaggedOffset ||
                        shape.kind == ArrayKind::RectangularOffset;
    if (offset) {
      shape.lowerBounds.assign(static_cast<std::size_t>(rank), 0);
      for (std::int32_t& bound : shape.lowerBounds) {
        if (!ReadInt32(bound, "array lower bound")) return false;
      }
    }
    return ReadTypeInfos({&element});
  }

  bool ReadItems(Object& owner, std::int64_t count, int depth) {
    auto& array = *owner.As<ObjectArray>();
    std::int64_t index = 0;
    while (index < count) {
      const std::size_t at = pos_;
      Slot slot;
      if (!ReadValueRecord(depth + 1, true, slot)) return false;
      if (slot.nullCount > 0) {
        if (slot.nullCount > count - index) {
          return Fail("a run of " + Number(slot.nullCount) + " nulls passes the end of an array of " +
                          Number(count),
                      at);
        }
        index += slot.nullCount;
        continue;
      }
      if (slot.isReference) {
        pending_.push_back({&owner, array.items.size(), slot.referenceId, slot.referenceOffset});
      } else if (std::holds_alternative<Null>(slot.value)) {
        ++index;
        continue;
      }
      array.items.push_back({index, std::move(slot.value)});
      ++index;
    }
    return true;
  }

  bool Resolve() {
    for (const Pending& pending : pending_) {
      Object* target = Find(pending.id);
      if (!target) {
        return Fail("reference to object " + Number(pending.id) + ", which the stream does not hold",
                    pending.offset);
      }
      if (auto* object = pending.owner->As<ClassObject>()) {
        object->values[pending.slot] = target;
      } else {
        pending.owner->As<ObjectArray>()->items[pending.slot].value = target;
      }
    }
    return true;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
  Error error_;
  Graph graph_;
  struct IdEntry {
    std::int32_t id;
    Object* object;
    std::size_t offset;
  };
  std::vector<IdEntry> ids_;
  std::vector<Object*> table_;  // by id - firstId_, when the ids are dense
  std::int32_t firstId_ = 0;
  std::unordered_map<std::int32_t, const ClassLayout*> layouts_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<Pending> pending_;
};

}  // namespace

Result<Graph> Read(std::string_view bytes) { return StreamReader(bytes).Run(); }

}  // namespace engine::nrbf
