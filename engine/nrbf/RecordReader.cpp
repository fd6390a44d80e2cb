/*
 * Reads a stream in one forward pass and hands each record to the sink that asked for it. Want
 * files a sink under the id it refers to; when Dispatch meets a top-level record with that id it
 * runs the sink, and it skips records nobody asked for. Register marks ids as read and keeps their
 * offsets, so that ReadAgain can go back to a record. Finish reports references left open and then
 * makes the remaining copies. Content errors gather their path in error_, while errors of the
 * bytes stay in the decoder.
 */
#include "engine/nrbf/RecordReader.h"

#include <algorithm>

namespace engine::nrbf {
namespace {

// A record with an id, or a reference to one, takes at least this many bytes.
constexpr std::size_t MIN_BYTES_PER_ID = 5;

// Gives ".price" for a member and "[2]" for an index, ready to be joined into a path.
std::string LabelText(const Label& label) {
  return label.member ? "." + *label.member : "[" + std::to_string(label.index) + "]";
}

}  // namespace

// A stream of 1000 bytes gets a budget of 16000 bytes plus 16 MiB, and slots by id up to 1000 / 5
// + 16 = 216.
RecordReader::RecordReader(std::string_view bytes, std::string rootName)
    : in_(bytes),
      rootName_(std::move(rootName)),
      // Generous for real records, whose texts and arrays are copied out once.
      budget_(16 * bytes.size() + (std::size_t{16} << 20)),
      denseLimit_(bytes.size() / MIN_BYTES_PER_ID + 16) {}

bool RecordReader::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Called from the inside out as a failed read returns. "Int64 where Int32 is expected" becomes
// ".price: Int64 ..." and then "[2].price: Int64 ...": the colon goes in only before the message
// itself, not before a path already there.
bool RecordReader::Within(const std::string& where) {
  error_ = where + (error_.empty() || error_[0] == '[' || error_[0] == '.' ? "" : ": ") + error_;
  return false;
}

bool RecordReader::Spend(std::size_t bytes) {
  // Compared before subtracting, as the unsigned budget would wrap below zero.
  if (bytes > budget_) return Fail("the stream's texts and arrays copy out to more than it can hold");
  budget_ -= bytes;
  return true;
}

RecordReader::IdSlot* RecordReader::FindSparse(std::int32_t id) {
  auto found = sparse_.find(id);
  return found == sparse_.end() ? nullptr : &found->second;
}

// Growing dense_ moves the pointers but not the chunks, so an IdSlot pointer such as dispatched_
// stays valid. Chunks passed over stay null, which Find and Finish check for.
void RecordReader::AddChunk(std::size_t chunk) {
  if (chunk >= dense_.size()) dense_.resize(chunk + 1);
  dense_[chunk] = std::make_unique<IdSlot[]>(SLOTS_PER_CHUNK);
}

bool RecordReader::Run(const Sink& root) {
  std::int32_t rootId = 0;
  if (!in_.ReadHeader(rootId)) return false;
  // The root is filed like any reference, with offset 1 for the header's root id. Its label stays
  // empty, which is how PathOf knows where to stop.
  IdSlot& slot = Slot(rootId);
  slot.state = IdSlot::State::Wanted;
  slot.sink = root;
  slot.offset = 1;
  wanted_ = 1;
  RecordType type{};
  while (in_.ReadTopLevelType(type)) {
    if (type == RecordType::MessageEnd) return Finish(rootId);
    if (!Dispatch(type)) return false;
  }
  return false;
}

// A record at the top level: read into what referred to it, or read past.
bool RecordReader::Dispatch(RecordType type) {
  std::int32_t id = 0;
  // String, class and array records all begin with their id, so it can be looked up before the
  // head is read.
  IdSlot* slot = in_.PeekInt32(id) ? Find(id) : nullptr;
  if (!slot || slot->state != IdSlot::State::Wanted) return Skip(type, 0);
  const Sink sink = slot->sink;
  const int depth = slot->depth;
  // Without this, Register would take the record for a second use of the id.
  slot->state = IdSlot::State::None;  // the record now read takes it
  --wanted_;
  // Spares Register a second look-up, and is used up by the first head read, so records nested in
  // this one do not see it.
  dispatched_ = slot;
  ValueHead value;
  value.kind = ValueHead::Kind::Object;
  value.type = type;
  value.offset = in_.Pos() - 1;
  if (sink.read(*this, value, sink, depth)) return true;
  // An error of the bytes already carries its offset; only a content error needs the path.
  if (!in_.Failed()) Within(PathOf(id));
  return false;
}

// Takes an id as its record's head is read. `offset` is just after the type byte, where ReadAgain
// will start.
bool RecordReader::Register(std::int32_t id, std::size_t offset, bool copyable, bool claimed) {
  IdSlot* dispatched = std::exchange(dispatched_, nullptr);
  // The ids were taken on the first reading, and taking them again would report each as used
  // twice.
  if (rereading_) {
    inPlace_.reset();
    return true;
  }
  if (id == 0) return in_.Fail("object id 0", offset);
  IdSlot& slot = dispatched ? *dispatched : Slot(id);
  switch (slot.state) {
    case IdSlot::State::Read: return in_.Fail("object id " + std::to_string(id) + " is used twice", offset);
    case IdSlot::State::Wanted:
      // Referred to before and now standing in place: the earlier reference
      // gets its copy once the stream is read.
      if (!slot.sink.copies || !copyable) return Fail("object " + std::to_string(id) + " is used twice");
      // The owner's depth is left 0, because Finish uses only its id, for the path; the depth of
      // the read is kept separately.
      extraWants_.push_back({id, slot.sink, slot.depth, {slot.parent, 0}, slot.label});
      --wanted_;
      break;
    case IdSlot::State::None:
      if (inPlace_) {
        slot.parent = inPlace_->first.id;
        slot.label = inPlace_->second;
        // Held to one past the limit so that it fits the slot's 8 bits: an owner at depth 300
        // gives 65.
        slot.depth = static_cast<std::uint8_t>(std::min(inPlace_->first.depth + 1, MAX_RECORD_DEPTH + 1));
      }
      break;
  }
  inPlace_.reset();
  slot.state = IdSlot::State::Read;
  slot.copyable = copyable;
  slot.claimed = claimed;
  slot.offset = offset;
  return true;
}

bool RecordReader::ReadHead(RecordType type, int depth, bool claimed, ObjectHead& out) {
  const std::size_t at = in_.Pos();
  out.type = type;
  bool copyable = false;
  if (out.IsString()) {
    if (!in_.ReadStringHead(out.id, out.text)) return false;
    copyable = true;
  } else if (out.IsClass()) {
    if (!in_.ReadClassHead(type, depth, out.classHead)) return false;
    out.id = out.classHead.id;
  } else {
    if (!in_.ReadArrayHead(type, depth, out.arrayHead)) return false;
    out.id = out.arrayHead.id;
    // Only strings and primitive arrays can be copied; classes and other arrays may refer to
    // objects that belong in one place.
    copyable = out.arrayHead.element.binaryType == BinaryType::Primitive;
  }
  return Register(out.id, at, copyable, claimed);
}

// If two members refer to string 7 before it arrives, the first takes the slot and the second goes
// to extraWants_, to be read again in Finish. If the string came earlier, it is read again at
// once.
bool RecordReader::Want(const ValueHead& reference, const Sink& sink, const Owner& owner, const Label& label) {
  const int depth = owner.depth + 1;
  if (depth > MAX_RECORD_DEPTH) return Fail("records nest deeper than " + std::to_string(MAX_RECORD_DEPTH));
  const std::int32_t id = reference.referenceId;
  IdSlot& slot = Slot(id);
  switch (slot.state) {
    case IdSlot::State::None:
      slot.state = IdSlot::State::Wanted;
      slot.sink = sink;
      slot.parent = owner.id;
      slot.label = label;
      slot.depth = static_cast<std::uint8_t>(depth);
      slot.offset = reference.offset;
      ++wanted_;
      return true;
    case IdSlot::State::Wanted:
      if (!slot.sink.copies || !sink.copies) return Fail("object " + std::to_string(id) + " is used twice");
      extraWants_.push_back({id, sink, depth, owner, label});
      return true;
    case IdSlot::State::Read:
      // An earlier record: read past (a member no binding reads referred to
      // it first), or a string or primitive array to copy again.
      if (!slot.copyable) {
        if (slot.claimed) return Fail("object " + std::to_string(id) + " is used twice");
        // A record that was read past may still go into one place; the mark makes the next
        // reference an error.
        slot.claimed = true;
      }
      return ReadAgain(slot.offset, sink, depth);
  }
  return true;
}

bool RecordReader::ReadInPlace(const ValueHead& value, const Sink& sink, const Owner& owner, const Label& label) {
  inPlace_.emplace(owner, label);
  const bool read = sink.read(*this, value, sink, owner.depth + 1);
  // Clears a place that no head took, which would otherwise pass to the next record registered.
  inPlace_.reset();
  return read;
}

// The record at `offset` (just after its type byte) once more. Its ids and
// those of the records in it were taken the first time.
bool RecordReader::ReadAgain(std::size_t offset, const Sink& sink, int depth) {
  const std::size_t back = in_.Pos();
  ValueHead value;
  value.kind = ValueHead::Kind::Object;
  value.offset = offset - 1;
  value.type = static_cast<RecordType>(in_.Bytes()[offset - 1]);
  in_.Seek(offset);
  // The old value is put back rather than false, since a sink may come here again through Want
  // while a record is being reread.
  const bool wasRereading = std::exchange(rereading_, true);
  const bool read = sink.read(*this, value, sink, depth);
  rereading_ = wasRereading;
  in_.Seek(back);
  return read;
}

bool RecordReader::SkipMember(const MemberType& type, int depth) {
  if (type.binaryType == BinaryType::Primitive) {
    Primitive ignored;
    return in_.ReadPrimitive(type.primitiveType, ignored);
  }
  ValueHead value;
  if (!in_.ReadValueHead(false, value)) return false;
  // A reference is passed over without being wanted, so its record is skipped too unless a bound
  // member asks for it.
  return value.kind != ValueHead::Kind::Object || Skip(value.type, depth + 1);
}

bool RecordReader::Skip(RecordType type, int depth) {
  ObjectHead head;
  // Registered as unclaimed, so that a later reference can still have the record read into its
  // target.
  if (!ReadHead(type, depth, false, head)) return false;
  if (head.IsClass()) {
    for (const MemberInfo& member : head.classHead.layout->members) {
      if (!SkipMember(member.type, depth)) return false;
    }
    return true;
  }
  if (!head.IsArray()) return true;
  const ArrayHead& array = head.arrayHead;
  const std::int64_t count = array.shape.ElementCount();
  if (array.element.binaryType == BinaryType::Primitive)
    return in_.SkipPrimitiveItems(array.element.primitiveType, count);
  for (std::int64_t index = 0; index < count;) {
    ValueHead item;
    if (!in_.ReadItemHead(index, count, item)) return false;
    if (item.kind == ValueHead::Kind::Object && !Skip(item.type, depth + 1)) return false;
    index += item.kind == ValueHead::Kind::NullRun ? item.nullCount : 1;
  }
  return true;
}

bool RecordReader::Finish(std::int32_t rootId) {
  if (wanted_ > 0) {
    const IdSlot* root = Find(rootId);
    if (root && root->state == IdSlot::State::Wanted) {
      return in_.Fail("root object " + std::to_string(rootId) + " is not in the stream", 1);
    }
    // The first reference in the stream to an object it lacks.
    std::int32_t missing = 0;
    std::size_t offset = Error::NO_OFFSET;
    // Slots are not kept in stream order, so all are searched for the lowest offset.
    auto consider = [&](std::int32_t id, const IdSlot& slot) {
      if (slot.state == IdSlot::State::Wanted && slot.offset < offset) missing = id, offset = slot.offset;
    };
    for (std::size_t chunk = 0; chunk < dense_.size(); ++chunk) {
      for (std::size_t i = 0; dense_[chunk] && i < SLOTS_PER_CHUNK; ++i) {
        // Undoes the split in Slot: id 517 lies in chunk 2 at place 5, and 2 * 256 + 5 = 517.
        consider(static_cast<std::int32_t>(chunk * SLOTS_PER_CHUNK + i), dense_[chunk][i]);
      }
    }
    for (const auto& [id, slot] : sparse_) consider(id, slot);
    return in_.Fail("reference to object " + std::to_string(missing) + ", which the stream does not hold", offset);
  }
  // Only copying sinks are queued here, for strings and primitive arrays.
  for (const ExtraWant& extra : extraWants_) {
    const IdSlot* slot = Find(extra.id);
    if (slot && ReadAgain(slot->offset, extra.sink, extra.depth)) continue;
    // The slot's own label belongs to another use of the object, so the path is built from this
    // reference's owner and label.
    if (!in_.Failed()) Within(PathOf(extra.owner.id) + LabelText(extra.label));
    return false;
  }
  return true;
}

// Follows the parents up to the root, putting each label in front: "[2]", then ".items[2]", then
// "Shop.items[2]". The step limit ends the walk even if parents form a ring.
std::string RecordReader::PathOf(std::int32_t id) {
  std::string path;
  for (int step = 0; step <= MAX_RECORD_DEPTH + 1; ++step) {
    const IdSlot* slot = Find(id);
    if (!slot || (!slot->label.member && slot->label.index < 0)) break;  // the root
    path.insert(0, LabelText(slot->label));
    id = slot->parent;
  }
  return rootName_ + path;
}

// Matches are kept by the addresses of layout and binding, so both must outlive the reader's use
// of them. The last one is tried first, for runs of records of one class.
const LayoutMatch& RecordReader::MatchFor(const ClassLayout& layout, const BindingBase& binding) {
  if (lastMatch_ && lastMatch_->layout == &layout && lastMatch_->binding == &binding) return *lastMatch_;
  std::unique_ptr<LayoutMatch>& match = matches_[{&layout, &binding}];
  if (!match) {
    match = std::make_unique<LayoutMatch>();
    match->layout = &layout;
    match->binding = &binding;
    match->sameClass = layout.name == binding.ClassName();
    match->fieldOfMember.assign(layout.members.size(), -1);
    // With members id, name, price and fields price, id, tax, fieldOfMember becomes 1, -1, 0 and
    // missingField 2. Only the first missing field is kept.
    for (std::size_t field = 0; field < binding.FieldCount(); ++field) {
      const int member = layout.IndexOf(binding.FieldName(field));
      if (member >= 0) {
        match->fieldOfMember[static_cast<std::size_t>(member)] = static_cast<int>(field);
      } else if (match->missingField < 0) {
        match->missingField = static_cast<int>(field);
      }
    }
  }
  lastMatch_ = match.get();
  return *match;
}

std::string RecordReader::Found(const ObjectHead& head) {
  if (head.IsClass()) return "class " + head.classHead.layout->name;
  if (head.IsString()) return "a string";
  const MemberType& element = head.arrayHead.element;
  if (element.binaryType == BinaryType::Primitive) return std::string(Name(element.primitiveType)) + "[]";
  return "an array of " + element.Describe();
}

std::string RecordReader::Found(const ValueHead& value) {
  switch (value.kind) {
    case ValueHead::Kind::Null:
    case ValueHead::Kind::NullRun: return "null";
    case ValueHead::Kind::Primitive: return std::string(Name(TypeOf(value.primitive)));
    case ValueHead::Kind::Reference: return "a reference to object " + std::to_string(value.referenceId);
    case ValueHead::Kind::Object: break;
  }
  ObjectHead head;
  // Reading the head moves the decoder on and registers the id, so this suits only a read that is
  // about to fail.
  return ReadHead(value.type, MAX_NESTING, false, head) ? Found(head) : "a damaged record";
}

}  // namespace engine::nrbf
