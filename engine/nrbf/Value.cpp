/*
 * Implements the object model behind a stream: looking up primitive types, finding members and
 * array items, and the storage of a graph. Objects are constructed in place in chunks that never
 * move, so pointers between them hold while the graph grows or is moved. Class members' values
 * come from a separate bump allocator that frees nothing by itself. Clear ties these together by
 * destroying the objects before the memory their vectors refer to, and both the destructor and
 * move assignment go through it.
 */
#include "engine/nrbf/Value.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/base/Assert.h"

namespace engine::nrbf {
namespace {

// PrimitiveType of each alternative of Primitive, in order.
template <std::size_t... I>
constexpr std::array<PrimitiveType, sizeof...(I)> AlternativeTypes(std::index_sequence<I...>) {
  return {TypeOfAlternative<std::variant_alternative_t<I, Primitive>>()...};
}
constexpr auto ALTERNATIVE_TYPES = AlternativeTypes(std::make_index_sequence<std::variant_size_v<Primitive>>{});

}  // namespace

// The variant's index picks the entry directly, so the table must keep the order of Primitive's
// alternatives; PrimitiveItems is derived from the same list and can share it.
PrimitiveType TypeOf(const Primitive& value) { return ALTERNATIVE_TYPES[value.index()]; }
PrimitiveType TypeOf(const PrimitiveItems& items) { return ALTERNATIVE_TYPES[items.index()]; }

std::size_t Count(const PrimitiveItems& items) {
  return std::visit([](const auto& vector) { return vector.size(); }, items);
}

std::string_view Name(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
  }
  // Reached only by a number outside the enum, such as 4, for instance one cast from a byte.
  return "Unknown";
}

std::string_view Name(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
  }
  return "Unknown";
}

std::string MemberType::Describe() const {
  switch (binaryType) {
    case BinaryType::Primitive: return std::string(Name(primitiveType));
    // An array of Int32 gives "Int32[]".
    case BinaryType::PrimitiveArray: return std::string(Name(primitiveType)) + "[]";
    case BinaryType::SystemClass:
    case BinaryType::Class: return std::string(Name(binaryType)) + " " + className;
    default: return std::string(Name(binaryType));
  }
}

int ClassLayout::IndexOf(std::string_view memberName) const {
  // Exact, case-sensitive comparison; of two members with the same name the first wins.
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == memberName) return static_cast<int>(i);
  }
  return -1;
}

const Value* ClassObject::Member(std::string_view name) const {
  const int index = layout ? layout->IndexOf(name) : -1;
  // The index comes from the layout but is used on values, so both must have the same length. The
  // pointer goes straight into values and is lost if that vector reallocates.
  return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

std::vector<std::int32_t> ArrayShape::Lengths() const {
  std::vector<std::int32_t> lengths{length};
  lengths.insert(lengths.end(), moreLengths.begin(), moreLengths.end());
  return lengths;
}

std::int64_t ArrayShape::ElementCount() const {
  // Multiplied in 64 bits because two valid dimensions can exceed 32: 70,000 x 70,000 is
  // 4,900,000,000. With one dimension the loop does not run and the length is the count.
  std::int64_t count = length;
  for (std::int32_t more : moreLengths) count *= more;
  return count;
}

const Value* ObjectArray::At(std::int64_t index) const {
  // Binary search, which needs items in ascending index order. With items at 2 and 7, At(5) lands
  // on the item at 7, sees a different index and gives nullptr.
  auto found = std::lower_bound(items.begin(), items.end(), index,
                                [](const ArrayItem& item, std::int64_t i) { return item.index < i; });
  return found != items.end() && found->index == index ? &found->value : nullptr;
}

void* ValueMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  ENGINE_ASSERT(alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are aligned as operator new aligns");
  // Bytes up to the next multiple of alignment, a power of two: an address ending in 13 with
  // alignment 8 gives -13 & 7 = 3, and 13 + 3 = 16. At first next_ is null and left_ is 0, so pad
  // is 0 and any non-empty request takes a block below.
  std::size_t pad = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(next_)) & (alignment - 1);
  if (pad + bytes > left_) {
    // A large request gets a block of its own; the current one stays in use.
    if (bytes > BLOCK_BYTES / 4) return blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(bytes)).get();
    next_ = blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(BLOCK_BYTES)).get();
    left_ = BLOCK_BYTES;
    // A new block starts at an address operator new has aligned, so the pad worked out for the old
    // block no longer applies. What was left of the old block stays unused.
    pad = 0;
  }
  void* room = next_ + pad;
  next_ += pad + bytes;
  left_ -= pad + bytes;
  return room;
}

Graph& Graph::operator=(Graph&& other) noexcept {
  if (this != &other) {
    // Our own objects go first, while their chunks, layouts and value memory are still here.
    Clear();
    // Only the chunk pointers change hands, so objects keep their addresses and root stays valid.
    chunks_ = std::move(other.chunks_);
    size_ = std::exchange(other.size_, 0);
    root = std::exchange(other.root, nullptr);
    streamSize = std::exchange(other.streamSize, 0);
    layouts_ = std::move(other.layouts_);
    valueMemory_ = std::move(other.valueMemory_);
    // A moved-from vector need not be empty, and a chunk pointer left behind would be freed a
    // second time by the other graph's Clear.
    other.chunks_.clear();
  }
  return *this;
}

void Graph::Clear() {
  // Only the first size_ slots hold objects; the rest of the last chunk is raw storage. This must
  // come before valueMemory_ is reset, since destroying a pmr vector calls its memory resource.
  for (std::size_t i = 0; i < size_; ++i) std::destroy_at(&At(i));
  std::allocator<Object> allocator;
  for (std::size_t chunk = 0; chunk < chunks_.size(); ++chunk)
    allocator.deallocate(chunks_[chunk], ChunkCapacity(chunk));
  // Emptied along with size_ so that a later Clear, or an Add after a move, starts from nothing.
  chunks_.clear();
  size_ = 0;
  root = nullptr;
  layouts_.clear();
  valueMemory_.reset();
}

Object* Graph::NextSlot() {
  const std::size_t chunk = ChunkOf(size_);
  // True only when size_ is the first index of a new chunk. For size_ 40, ChunkOf gives 2, which
  // starts at 32, so the object goes to slot 8 of that chunk.
  if (chunk == chunks_.size()) chunks_.push_back(std::allocator<Object>().allocate(ChunkCapacity(chunk)));
  return chunks_[chunk] + (size_ - ChunkStart(chunk));
}

Object& Graph::Add(Object::Content&& content, std::int32_t id) {
  Object* object = std::construct_at(NextSlot(), id, size_, std::move(content));
  // Counted only once construction has succeeded, so Clear never destroys an unbuilt slot.
  ++size_;
  return *object;
}

const ClassLayout* Graph::AddLayout(ClassLayout layout) {
  return AddLayout(std::make_unique<ClassLayout>(std::move(layout)));
}

const ClassLayout* Graph::AddLayout(std::unique_ptr<ClassLayout> layout) {
  // The vector may reallocate, but each layout sits in its own allocation, so the returned pointer
  // stays good.
  return layouts_.emplace_back(std::move(layout)).get();
}

std::pmr::memory_resource* Graph::Memory() {
  // Held by pointer so that its address survives a move of the graph; the vectors made from it
  // keep that address.
  if (!valueMemory_) valueMemory_ = std::make_unique<ValueMemory>();
  return valueMemory_.get();
}

Object& Graph::AddClass(const ClassLayout* layout) {
  ENGINE_ASSERT(layout != nullptr, "a class object needs its layout");
  // Value's first alternative is Null, so sizing the vector is enough to make every member Null.
  // Moving it into the object keeps its allocator, and thus the graph's memory.
  return Emplace<ClassObject>(0, layout, std::pmr::vector<Value>(layout->members.size(), Memory()));
}

Object& Graph::AddString(std::string text) { return Emplace<StringObject>(0, std::move(text)); }

}  // namespace engine::nrbf
