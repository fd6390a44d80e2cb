/*
 * Turns a finished graph into a stream, starting at its root and working through a queue of
 * referenced objects. A value met for the first time is either written on the spot, as strings and
 * value-type classes are, or given an id, queued and referred to. Ids are noted before an object's
 * contents are written, which turns shared and cyclic references into plain references instead of
 * endless repeats. A writer serves one run, since its ids, queue and known layouts build up along
 * the way.
 */
#include "engine/nrbf/Writer.h"

#include "engine/base/Assert.h"
#include "engine/nrbf/Encoder.h"

namespace engine::nrbf {
namespace {

// Room for the whole stream up front: large primitive arrays would otherwise
// be copied again each time the buffer doubles.
std::size_t EstimatedSize(const Graph& graph) {
  // A guess, not a bound: 4096 to start with and 32 for each object's overhead. A graph with just
  // an array of 1,000 Int32 gives 4096 + 4000 + 32 = 8128.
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

class GraphWriter {
 public:
  explicit GraphWriter(const Graph& graph) : out_(EstimatedSize(graph)), ids_(graph.Size(), 0) {}

  std::string Run(const Graph& graph) {
    ENGINE_ASSERT(graph.root != nullptr, "a graph is written from its root");
    const std::int32_t rootId = out_.NextId();
    // Noted before anything is written, so a member that points back at the root finds its id.
    ids_[graph.root->index] = rootId;
    out_.Byte(RecordType::SerializedStreamHeader);
    out_.Int32(rootId);
    // The header id, followed by major version 1 and minor version 0.
    out_.Int32(-1);
    out_.Int32(1);
    out_.Int32(0);
    WriteRecord(*graph.root, rootId);
    // By index, with each entry copied, because WriteRecord appends to queue_ and may reallocate
    // it; an iterator or reference would dangle.
    for (std::size_t next = 0; next < queue_.size(); ++next) {
      auto [object, id] = queue_[next];
      WriteRecord(*object, id);
    }
    out_.Byte(RecordType::MessageEnd);
    return out_.Take();
  }

 private:
  // Id of the earlier record that described this layout, or 0. Objects of a
  // class mostly share one layout; an equal copy is only looked for after.
  std::int32_t KnownLayout(const ClassLayout& layout) const {
    // Comparing pointers is cheap; the second pass compares names, library and all members, and is
    // needed when equal layouts were added separately. The id found may be negative, from an
    // inline value-type object, so callers test against 0 only.
    for (const auto& [known, id] : layouts_) {
      if (known == &layout) return id;
    }
    for (const auto& [known, id] : layouts_) {
      if (*known == layout) return id;
    }
    return 0;
  }

  void WriteRecord(const Object& object, std::int32_t id) {
    if (const auto* classObject = object.As<ClassObject>()) {
      WriteClass(*classObject, id);
    } else if (const auto* string = object.As<StringObject>()) {
      out_.Byte(RecordType::BinaryObjectString);
      out_.Int32(id);
      out_.String(string->text);
    } else if (const auto* primitives = object.As<PrimitiveArray>()) {
      WritePrimitiveArray(*primitives, id);
    } else {
      // Content has four alternatives and three are ruled out by now, so As cannot give nullptr
      // here.
      WriteObjectArray(*object.As<ObjectArray>(), id);
    }
  }

  void WriteClass(const ClassObject& object, std::int32_t id) {
    const ClassLayout& layout = *object.layout;
    ENGINE_ASSERT(object.values.size() == layout.members.size(), "a class object needs one value per member");
    const std::int32_t metadataId = KnownLayout(layout);
    // The lookup comes first, so this object still writes its full layout, while later ones,
    // including those nested inline in it, refer to its id. If object 3 brings the layout, object
    // 9 of the same class passes 3 as metadataId.
    if (metadataId == 0) layouts_.emplace_back(&layout, id);
    out_.ClassHead(layout, id, metadataId);
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      const MemberType& type = layout.members[i].type;
      const Value& value = object.values[i];
      // Written without a record type byte, since the layout already declares the type. A value of
      // another type would make a reader misread everything after it.
      if (type.binaryType == BinaryType::Primitive) {
        const auto* primitive = std::get_if<Primitive>(&value);
        ENGINE_ASSERT(primitive && TypeOf(*primitive) == type.primitiveType,
                      "a primitive member holds a value of its declared type");
        out_.PrimitiveValue(*primitive);
      } else {
        WriteValue(value);
      }
    }
  }

  // A value in a member or item position of a reference type.
  void WriteValue(const Value& value) {
    if (std::holds_alternative<Null>(value)) {
      out_.Byte(RecordType::ObjectNull);
      return;
    }
    if (const auto* primitive = std::get_if<Primitive>(&value)) {
      // The declared type does not say what the value is, so its type goes with it: an Int32 is
      // preceded by its type byte, 8.
      out_.Byte(RecordType::MemberPrimitiveTyped);
      out_.Byte(static_cast<std::uint8_t>(TypeOf(*primitive)));
      out_.PrimitiveValue(*primitive);
      return;
    }
    const Object* object = std::get<Object*>(value);
    ENGINE_ASSERT(object != nullptr, "an object value points at an object");
    // ids_ never changes size after construction, so this reference holds.
    std::int32_t& known = ids_[object->index];
    if (known != 0) {
      // A repeated reference still uses up an id, though it writes the old one. Without this call
      // every later object would be numbered differently.
      out_.NextId();
      out_.Reference(known);
      return;
    }
    const std::int32_t id = out_.NextId();
    if (const auto* string = object->As<StringObject>()) {
      known = id;
      out_.Byte(RecordType::BinaryObjectString);
      out_.Int32(id);
      out_.String(string->text);
      return;
    }
    const auto* classObject = object->As<ClassObject>();
    if (classObject && classObject->valueType) {
      // An inline value-type object carries its id negated, say -7 for 7, and it is noted before
      // the members are written so that they can refer back to it.
      known = -id;
      WriteClass(*classObject, -id);
      return;
    }
    // Set on queueing, not on writing, so a second reference met in between does not queue the
    // object again.
    known = id;
    queue_.emplace_back(object, id);
    out_.Reference(id);
  }

  void WritePrimitiveArray(const PrimitiveArray& array, std::int32_t id) {
    ENGINE_ASSERT(static_cast<std::int64_t>(Count(array.items)) == array.shape.ElementCount(),
                  "a primitive array holds one item per element of its shape");
    // The head states the element type once; the items follow raw, with their C++ type taken from
    // the vector the variant holds.
    out_.PrimitiveArrayHead(id, array.shape, TypeOf(array.items));
    std::visit(
        [this](const auto& vector) {
          out_.PrimitiveItems<typename std::decay_t<decltype(vector)>::value_type>(vector);
        },
        array.items);
  }

  void WriteObjectArray(const ObjectArray& array, std::int32_t id) {
    out_.ObjectArrayHead(id, array.shape, array.elementType);
    const bool single = array.shape.IsSingle();
    // The first position not yet written. In an array of 10 with items at 2 and 5, the runs of
    // nulls are 2, 2 and 4, which with the two items makes 10.
    std::int64_t next = 0;
    for (const ArrayItem& item : array.items) {
      // A duplicate or out-of-order index would make the run of nulls below negative.
      ENGINE_ASSERT(item.index >= next && !std::holds_alternative<Null>(item.value),
                    "array items are stored once each, in ascending order, without nulls");
      out_.Nulls(item.index - next, single);
      WriteValue(item.value);
      next = item.index + 1;
    }
    const std::int64_t count = array.shape.ElementCount();
    ENGINE_ASSERT(next <= count, "an array item lies beyond the array's end");
    // Closes the array with its trailing empty slots; an array without items is one run of its
    // full length.
    out_.Nulls(count - next, single);
  }

  Encoder out_;
  std::vector<std::int32_t> ids_;                              // by graph index; 0 until the object has its id
  std::vector<std::pair<const Object*, std::int32_t>> queue_;  // records after the root, in stream order
  std::vector<std::pair<const ClassLayout*, std::int32_t>> layouts_;
};

}  // namespace

// The graph is only read: ids are handed out afresh, and the id an object had in its source stream
// is not used.
std::string Write(const Graph& graph) { return GraphWriter(graph).Run(graph); }

}  // namespace engine::nrbf
