#include "engine/nrbf/Writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "engine/base/Assert.h"
#include "engine/nrbf/Records.h"

namespace engine::nrbf {
namespace {

class StreamWriter {
 public:
  std::string Run(const Graph& graph) {
    ENGINE_ASSERT(graph.root != nullptr, "a graph is written from its root");
    out_.resize(EstimatedSize(graph));
    ids_.assign(graph.Size(), 0);
    const std::int32_t rootId = NextId();
    ids_[graph.root->index] = rootId;
    Byte(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    WriteRecord(*graph.root, rootId);
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      auto [object, id] = queue_[next];
      WriteRecord(*object, id);
    }
    Byte(RecordType::MessageEnd);
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  // Room for the whole stream up front: large primitive arrays would
  // otherwise be copied again each time the buffer doubles.
  static std::size_t EstimatedSize(const Graph& graph) {
    std::size_t size = 4096;
    for (std::size_t i = 0; i < graph.Size(); ++i) {
      const Object& object = graph.At(i);
      if (const auto* array = object.As<PrimitiveArray>()) {
        size += Count(array->items) * MinWireSize(TypeOf(array->items));
      } else if (const auto* string = object.As<StringObject>()) {
        size += string->text.size();
      }
      size += 32;
    }
    return size;
  }

  // .NET takes a number for every id look-up, also of objects it has seen.
  std::int32_t NextId() { return ++counter_; }

  // ---- bytes ----------------------------------------------------------------

  // The next `count` bytes of the stream to fill. out_ is sized ahead and
  // holds the stream in its first used_ bytes.
  char* Room(std::size_t count) {
    if (out_.size() - used_ < count) [[unlikely]] Grow(count);
    char* room = out_.data() + used_;
    used_ += count;
    return room;
  }
  [[gnu::noinline]] void Grow(std::size_t count) { out_.resize(std::max(2 * out_.size(), used_ + count)); }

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

  void String(std::string_view text) {
    ENGINE_ASSERT(text.size() <= 0x7FFFFFFF, "a string longer than 2^31 - 1 bytes");
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t byte = length & 0x7F;
      length >>= 7;
      Byte(length ? static_cast<std::uint8_t>(byte | 0x80) : byte);
    } while (length);
    Append(text.data(), text.size());
  }

  void Append(const char* bytes, std::size_t count) {
    if (count > 0) std::memcpy(Room(count), bytes, count);
  }

  void Utf8(char32_t code) {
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

  void PrimitiveValue(const Primitive& value) {
    std::visit([this](const auto& v) { PrimitiveAs(v); }, value);
  }

  void PrimitiveItemsOf(const PrimitiveItems& items) {
    std::visit(
        [this](const auto& vector) {
          using T = typename std::decay_t<decltype(vector)>::value_type;
          if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                        std::endian::native == std::endian::little) {
            Append(reinterpret_cast<const char*>(vector.data()), vector.size() * sizeof(T));
          } else {
            for (const auto& item : vector) PrimitiveAs(static_cast<const T&>(item));
          }
        },
        items);
  }

  // ---- metadata -------------------------------------------------------------

  std::int32_t LibraryId(const std::string& name) {
    auto found = libraries_.find(name);
    if (found != libraries_.end()) return found->second;
    const std::int32_t id = NextId();
    libraries_.emplace(name, id);
    Byte(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
    return id;
  }

  void EnsureLibraries(const MemberType& type) {
    if (type.binaryType == BinaryType::Class) LibraryId(type.library);
  }

  void TypeBytes(const std::vector<const MemberType*>& types) {
    for (const MemberType* type : types) Byte(static_cast<std::uint8_t>(type->binaryType));
    for (const MemberType* type : types) {
      switch (type->binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type->primitiveType)); break;
        case BinaryType::SystemClass: String(type->className); break;
        case BinaryType::Class:
          String(type->className);
          Int32(libraries_.at(type->library));
          break;
        default: break;
      }
    }
  }

  // Id of the earlier record that described this layout, or 0. Objects of a
  // class mostly share one layout; an equal copy is only looked for after.
  std::int32_t KnownLayout(const ClassLayout& layout) const {
    for (const auto& [known, id] : layouts_) {
      if (known == &layout) return id;
    }
    for (const auto& [known, id] : layouts_) {
      if (*known == layout) return id;
    }
    return 0;
  }

  // ---- records --------------------------------------------------------------

  void WriteRecord(const Object& object, std::int32_t id) {
    if (const auto* classObject = object.As<ClassObject>()) {
      WriteClass(*classObject, id);
    } else if (const auto* string = object.As<StringObject>()) {
      Byte(RecordType::BinaryObjectString);
      Int32(id);
      String(string->text);
    } else if (const auto* primitives = object.As<PrimitiveArray>()) {
      WritePrimitiveArray(*primitives, id);
    } else {
      WriteObjectArray(*object.As<ObjectArray>(), id);
    }
  }

  void WriteClass(const ClassObject& object, std::int32_t id) {
    const ClassLayout& layout = *object.layout;
    ENGINE_ASSERT(object.values.size() == layout.members.size(), "a class object needs one value per member");
    if (const std::int32_t metadataId = KnownLayout(layout)) {
      Byte(RecordType::ClassWithId);
      Int32(id);
      Int32(metadataId);
    } else {
      const std::int32_t libraryId = layout.IsSystemClass() ? 0 : LibraryId(layout.library);
      for (const MemberInfo& member : layout.members) EnsureLibraries(member.type);
      layouts_.emplace_back(&layout, id);
      Byte(layout.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(layout.name);
      Int32(static_cast<std::int32_t>(layout.members.size()));
      std::vector<const MemberType*> types;
      for (const MemberInfo& member : layout.members) {
        String(member.name);
        types.push_back(&member.type);
      }
      TypeBytes(types);
      if (!layout.IsSystemClass()) Int32(libraryId);
    }
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      const MemberType& type = layout.members[i].type;
      const Value& value = object.values[i];
      if (type.binaryType == BinaryType::Primitive) {
        const auto* primitive = std::get_if<Primitive>(&value);
        ENGINE_ASSERT(primitive && TypeOf(*primitive) == type.primitiveType,
                      "a primitive member holds a value of its declared type");
        PrimitiveValue(*primitive);
      } else {
        WriteValue(value);
      }
    }
  }

  // A value in a member or item position of a reference type.
  void WriteValue(const Value& value) {
    if (std::holds_alternative<Null>(value)) {
      Byte(RecordType::ObjectNull);
      return;
    }
    if (const auto* primitive = std::get_if<Primitive>(&value)) {
      Byte(RecordType::MemberPrimitiveTyped);
      Byte(static_cast<std::uint8_t>(TypeOf(*primitive)));
      PrimitiveValue(*primitive);
      return;
    }
    const Object* object = std::get<Object*>(value);
    ENGINE_ASSERT(object != nullptr, "an object value points at an object");
    std::int32_t& known = ids_[object->index];
    if (known != 0) {
      NextId();
      Byte(RecordType::MemberReference);
      Int32(known);
      return;
    }
    const std::int32_t id = NextId();
    if (const auto* string = object->As<StringObject>()) {
      known = id;
      Byte(RecordType::BinaryObjectString);
      Int32(id);
      String(string->text);
      return;
    }
    const auto* classObject = object->As<ClassObject>();
    if (classObject && classObject->valueType) {
      known = -id;
      WriteClass(*classObject, -id);
      return;
    }
    known = id;
    queue_.emplace_back(object, id);
    Byte(RecordType::MemberReference);
    Int32(id);
  }

  void ArrayInfo(std::int32_t id, const ArrayShape& shape) {
    Byte(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<std::uint8_t>(shape.kind));
    Int32(shape.Rank());
    Int32(shape.length);
    for (std::int32_t length : shape.moreLengths) Int32(length);
    for (std::int32_t bound : shape.lowerBounds) Int32(bound);
  }

  void WritePrimitiveArray(const PrimitiveArray& array, std::int32_t id) {
    ENGINE_ASSERT(static_cast<std::int64_t>(Count(array.items)) == array.shape.ElementCount(),
                  "a primitive array holds one item per element of its shape");
    const PrimitiveType type = TypeOf(array.items);
    if (array.shape.IsSingle()) {
      Byte(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(array.shape.length);
      Byte(static_cast<std::uint8_t>(type));
    } else {
      ArrayInfo(id, array.shape);
      const MemberType element = MemberType::Of(type);
      TypeBytes({&element});
    }
    PrimitiveItemsOf(array.items);
  }

  void WriteObjectArray(const ObjectArray& array, std::int32_t id) {
    const BinaryType element = array.elementType.binaryType;
    const bool single = array.shape.IsSingle();
    if (single && (element == BinaryType::String || element == BinaryType::Object)) {
      Byte(element == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
      Int32(id);
      Int32(array.shape.length);
    } else {
      EnsureLibraries(array.elementType);
      ArrayInfo(id, array.shape);
      TypeBytes({&array.elementType});
    }
    // .NET merges runs of nulls only in one-dimensional arrays.
    std::int64_t next = 0;
    auto nulls = [&](std::int64_t count) {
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
    };
    for (const ArrayItem& item : array.items) {
      ENGINE_ASSERT(item.index >= next && !std::holds_alternative<Null>(item.value),
                    "array items are stored once each, in ascending order, without nulls");
      nulls(item.index - next);
      WriteValue(item.value);
      next = item.index + 1;
    }
    const std::int64_t count = array.shape.ElementCount();
    ENGINE_ASSERT(next <= count, "an array item lies beyond the array's end");
    nulls(count - next);
  }

  std::string out_;
  std::size_t used_ = 0;
  std::int32_t counter_ = 0;
  std::vector<std::int32_t> ids_;  // by graph index; 0 until the object has its id
  std::vector<std::pair<const Object*, std::int32_t>> queue_;  // records after the root, in stream order
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::vector<std::pair<const ClassLayout*, std::int32_t>> layouts_;
};

}  // namespace

std::string Write(const Graph& graph) { return StreamWriter().Run(graph); }

}  // namespace engine::nrbf
