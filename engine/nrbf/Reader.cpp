/*
 * Turns a stream into a Graph in two passes. The first walks the records in order, adds an object
 * to the graph for each string, class and array record, and notes ids in ids_ and references in
 * pending_. The second indexes the ids, points the noted slots at their targets and looks up the
 * root. Both passes share raw Object pointers, so objects must keep their addresses while the
 * graph grows. Errors are kept in the decoder, whose GetError tells why a step gave false.
 */
#include "engine/nrbf/Reader.h"

#include <algorithm>

#include "engine/nrbf/Decoder.h"

namespace engine::nrbf {
namespace {

// A MemberReference waiting for the end of the stream: forward references
// are normal, so every reference is resolved once everything is read.
struct Pending {
  Object* owner;
  std::size_t slot;  // member index of a class, item index of an array
  std::int32_t id;
  std::size_t offset;
};

class GraphReader {
 public:
  explicit GraphReader(std::string_view bytes) : in_(bytes) {}

  Result<Graph> Run() {
    std::int32_t rootId = 0;
    const bool read = in_.ReadHeader(rootId) && ReadRecords();
    // Class objects point at their layouts, so the graph takes these over from the decoder, which
    // ends with this reader.
    for (auto& layout : in_.TakeLayouts()) graph_.AddLayout(std::move(layout));
    // IndexIds must come before Resolve and Find, which need its table or the sorted ids.
    if (read && IndexIds() && Resolve()) {
      graph_.root = Find(rootId);
      // Offset 1 is where the header holds the root id, just after its type byte.
      if (!graph_.root) return Error{"root object " + std::to_string(rootId) + " is not in the stream", 1};
      return std::move(graph_);
    }
    return in_.GetError();
  }

 private:
  bool Fail(std::string message, std::size_t offset) { return in_.Fail(std::move(message), offset); }

  // Repeated ids are not looked for here; IndexIds finds them once all are known.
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
    auto [low, high] =
        std::minmax_element(ids_.begin(), ids_.end(), [](const IdEntry& a, const IdEntry& b) { return a.id < b.id; });
    // Taken in 64 bits, since two int32 ids can lie further apart than an int32 holds.
    const std::int64_t span = std::int64_t{high->id} - low->id + 1;
    // Bounds the table by the number of records: 100 ids from 1 to 300 span 300, within 4 * 100 +
    // 64 = 464, and get a table. Were one of them 1000000, they would be sorted instead.
    if (span <= 4 * static_cast<std::int64_t>(ids_.size()) + 64) {
      firstId_ = low->id;
      table_.assign(static_cast<std::size_t>(span), nullptr);
      for (const IdEntry& entry : ids_) {  // in stream order: a repeat is the later record
        Object*& slot = table_[static_cast<std::size_t>(entry.id - firstId_)];
        if (slot) return Fail("object id " + std::to_string(entry.id) + " is used twice", entry.offset);
        slot = entry.object;
      }
      return true;
    }
    // Equal ids are ordered by offset, so the second of a pair is the later record, and its offset
    // goes into the error.
    std::sort(ids_.begin(), ids_.end(),
              [](const IdEntry& a, const IdEntry& b) { return a.id != b.id ? a.id < b.id : a.offset < b.offset; });
    for (std::size_t i = 1; i < ids_.size(); ++i) {
      if (ids_[i].id == ids_[i - 1].id)
        return Fail("object id " + std::to_string(ids_[i].id) + " is used twice", ids_[i].offset);
    }
    return true;
  }

  // Null for an id the stream lacks. An empty table_ means that ids_ is sorted or itself empty,
  // and the binary search handles both.
  Object* Find(std::int32_t id) const {
    if (!table_.empty()) {
      const std::int64_t slot = std::int64_t{id} - firstId_;
      return slot >= 0 && slot < static_cast<std::int64_t>(table_.size()) ? table_[static_cast<std::size_t>(slot)]
                                                                          : nullptr;
    }
    auto found =
        std::lower_bound(ids_.begin(), ids_.end(), id, [](const IdEntry& e, std::int32_t i) { return e.id < i; });
    return found != ids_.end() && found->id == id ? found->object : nullptr;
  }

  bool ReadRecords() {
    RecordType type{};
    while (in_.ReadTopLevelType(type)) {
      if (type == RecordType::MessageEnd) {
        graph_.streamSize = in_.Pos();
        return true;
      }
      Object* object = nullptr;
      // A top-level object is reached through its id later, so the pointer is not needed here.
      if (!ReadObject(type, 0, false, object)) return false;
    }
    return false;
  }

  // A string, class or array record, after its type byte.
  bool ReadObject(RecordType type, int depth, bool inlineRecord, Object*& out) {
    if (type == RecordType::BinaryObjectString) return ReadStringObject(out);
    if (IsClassRecord(type)) return ReadClass(type, depth, inlineRecord, out);
    return ReadArray(type, depth, out);
  }

  bool ReadStringObject(Object*& out) {
    const std::size_t at = in_.Pos();
    std::int32_t id = 0;
    std::string_view text;
    if (!in_.ReadStringHead(id, text)) return false;
    out = &graph_.AddString(std::string(text));
    out->id = id;
    return Register(*out, id, at);
  }

  bool ReadClass(RecordType type, int depth, bool inlineRecord, Object*& out) {
    const std::size_t at = in_.Pos();
    ClassHead head;
    if (!in_.ReadClassHead(type, depth, head)) return false;
    Object& object = graph_.AddClass(head.layout);
    object.id = head.id;
    // Registered before its members, which may hold records of their own: ids_ stays in stream
    // order, on which IndexIds relies to blame the later of two equal ids.
    if (!Register(object, head.id, at)) return false;
    ClassObject& classObject = *object.As<ClassObject>();
    // True for a record standing in a member or item position, false for one at the top level.
    classObject.valueType = inlineRecord;
    const ClassLayout& layout = *head.layout;
    auto& values = classObject.values;
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      const MemberType& memberType = layout.members[i].type;
      if (memberType.binaryType == BinaryType::Primitive) {
        // The layout already gives the type of a primitive member, so its bytes are decoded
        // straight into the slot without a value head.
        if (!in_.ReadPrimitive(memberType.primitiveType, values[i].emplace<Primitive>())) return false;
        continue;
      }
      ValueHead head;
      if (!in_.ReadValueHead(false, head) || !ReadValue(head, depth + 1, object, i, values[i])) return false;
    }
    out = &object;
    return true;
  }

  // A value in a member or item position: Null for a null or a reference,
  // which is left pending for `owner`'s slot.
  bool ReadValue(const ValueHead& head, int depth, Object& owner, std::size_t slot, Value& out) {
    switch (head.kind) {
      case ValueHead::Kind::Null:
      case ValueHead::Kind::NullRun: return true;
      case ValueHead::Kind::Reference: pending_.push_back({&owner, slot, head.referenceId, head.offset}); return true;
      case ValueHead::Kind::Primitive: out = head.primitive; return true;
      case ValueHead::Kind::Object: {
        Object* object = nullptr;
        if (!ReadObject(head.type, depth, true, object)) return false;
        out = object;
        return true;
      }
    }
    return true;
  }

  bool ReadArray(RecordType type, int depth, Object*& out) {
    const std::size_t at = in_.Pos();
    ArrayHead head;
    if (!in_.ReadArrayHead(type, depth, head)) return false;
    const std::int64_t count = head.shape.ElementCount();
    if (head.element.binaryType == BinaryType::Primitive) {
      out = &graph_.Emplace<PrimitiveArray>(head.id, std::move(head.shape));
      PrimitiveItems& items = out->As<PrimitiveArray>()->items;
      const bool read = VisitValueType(head.element.primitiveType, [&]<class T>(std::type_identity<T>) {
        return in_.ReadPrimitiveItems<T>(head.element.primitiveType, count,
                                         items.template emplace<std::pmr::vector<T>>(graph_.Memory()));
      });
      // Primitive items hold no records, so registering after them still keeps ids_ in stream
      // order.
      return read && Register(*out, head.id, at);
    }
    out = &graph_.Emplace<ObjectArray>(head.id, std::move(head.shape), std::move(head.element));
    if (!Register(*out, head.id, at)) return false;
    return ReadItems(*out, count, depth);
  }

  // Stores only the slots that hold something, each with its index. Five slots read as a run of 3
  // nulls, a reference and a null leave one item with index 3, whose pending entry has slot 0.
  bool ReadItems(Object& owner, std::int64_t count, int depth) {
    auto& array = *owner.As<ObjectArray>();
    for (std::int64_t index = 0; index < count;) {
      ValueHead head;
      if (!in_.ReadItemHead(index, count, head)) return false;
      if (head.kind == ValueHead::Kind::NullRun) {
        index += head.nullCount;
        continue;
      }
      Value value;
      // The slot is the position the item will take in `items`, not its index in the array,
      // because Resolve looks it up there.
      if (!ReadValue(head, depth + 1, owner, array.items.size(), value)) return false;
      // A reference still reads as Null here but must be stored, or its pending slot would name
      // another item or none.
      if (head.kind == ValueHead::Kind::Reference || !std::holds_alternative<Null>(value)) {
        array.items.push_back({index, value});
      }
      ++index;
    }
    return true;
  }

  // Goes through the references in the order they were read, so the error names the first one
  // without a target.
  bool Resolve() {
    for (const Pending& pending : pending_) {
      Object* target = Find(pending.id);
      if (!target) {
        return Fail("reference to object " + std::to_string(pending.id) + ", which the stream does not hold",
                    pending.offset);
      }
      // References are left pending only by ReadClass and ReadItems, so an owner that is no class
      // is an ObjectArray.
      if (auto* object = pending.owner->As<ClassObject>()) {
        object->values[pending.slot] = target;
      } else {
        pending.owner->As<ObjectArray>()->items[pending.slot].value = target;
      }
    }
    return true;
  }

  Decoder in_;
  Graph graph_;
  struct IdEntry {
    std::int32_t id;
    Object* object;
    std::size_t offset;
  };
  std::vector<IdEntry> ids_;
  std::vector<Object*> table_;  // by id - firstId_, when the ids are dense
  std::int32_t firstId_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace

Result<Graph> Read(std::string_view bytes) { return GraphReader(bytes).Run(); }

}  // namespace engine::nrbf
