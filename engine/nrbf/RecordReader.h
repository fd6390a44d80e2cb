#pragma once
// Reads a stream straight into bound records, without building its graph.
// The bindings read the values of their members; this keeps the objects of
// the stream apart by id. A reference names an object whose record comes
// later (.NET writes breadth-first): the record is read into its target when
// it arrives. Records a binding does not ask for are read past.
//
// A reference to an earlier record (one that a member no binding reads
// referred to first) reads that record again where it stands. Records form a
// tree: an object read into two places is an error, but for strings and
// primitive arrays, which are copied (within a budget that the stream's size
// sets). Errors of the stream's bytes carry their offset; errors
// of its content carry the place in the record ("Shop.items[2].price: Int64
// where Int32 is expected").
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/BindingBase.h"
#include "engine/nrbf/Decoder.h"

namespace engine::nrbf {

constexpr int MAX_RECORD_DEPTH = 64;

class RecordReader;

// Where an object's value goes, and how it is read there. `read` is given the
// value record (Kind::Object: its type byte read; Kind::Primitive: a typed
// primitive, which only a mistaken stream puts there).
struct Sink {
  using ReadFn = bool (*)(RecordReader& reader, const ValueHead& value, const Sink& sink, int depth);
  ReadFn read = nullptr;
  void* target = nullptr;
  std::int32_t maxLength = 0;  // arrays of records: the most slots the target holds
  bool copies = false;         // strings and primitive arrays: may be read again
};

// The place of a value in its record, for error messages: a member's name or
// an array's index.
struct Label {
  const std::string* member = nullptr;
  std::int64_t index = -1;
};

// The object whose members or items are being read, and its depth in the tree.
struct Owner {
  std::int32_t id = 0;
  int depth = 0;
};

// The head of a string, class or array record.
struct ObjectHead {
  RecordType type = RecordType::ObjectNull;
  std::int32_t id = 0;
  std::string_view text;  // strings
  ClassHead classHead;    // classes
  ArrayHead arrayHead;    // arrays
  bool IsClass() const { return IsClassRecord(type); }
  bool IsArray() const { return IsArrayRecord(type); }
  bool IsString() const { return type == RecordType::BinaryObjectString; }
};

// How the members of one layout go into the fields of one binding.
struct LayoutMatch {
  const ClassLayout* layout = nullptr;
  const BindingBase* binding = nullptr;
  bool sameClass = false;
  int missingField = -1;           // a field the layout lacks, or -1
  std::vector<int> fieldOfMember;  // per member: its field, or -1 to read past
};

class RecordReader {
 public:
  RecordReader(std::string_view bytes, std::string rootName);

  // Reads the whole stream, its root object into `root`.
  bool Run(const Sink& root);
  Error GetError() const { return in_.Failed() ? in_.GetError() : Error{error_}; }

  Decoder& In() { return in_; }

  // A content error, without an offset; Within puts the place in front.
  bool Fail(std::string message);
  bool Within(const std::string& where);
  // Texts and arrays copied out of the stream count against its budget.
  bool Spend(std::size_t bytes);

  // The head of the object record whose type byte was read, its id taken
  // (`claimed`: read into a record, else read past).
  bool ReadHead(RecordType type, int depth, bool claimed, ObjectHead& out);
  // A value that refers to an object: read when its record arrives, or now
  // when the record came earlier.
  bool Want(const ValueHead& reference, const Sink& sink, const Owner& owner, const Label& label);
  // A value record that holds its object in place.
  bool ReadInPlace(const ValueHead& value, const Sink& sink, const Owner& owner, const Label& label);
  // Past a member value a binding does not read, and past an object record.
  bool SkipMember(const MemberType& type, int depth);
  bool Skip(RecordType type, int depth);

  const LayoutMatch& MatchFor(const ClassLayout& layout, const BindingBase& binding);

  // "class LevelInfo", "a string", "Int32[]", "null", ... for error messages.
  static std::string Found(const ObjectHead& head);
  std::string Found(const ValueHead& value);

 private:
  struct IdSlot {
    enum class State : std::uint8_t { None, Wanted, Read };
    State state = State::None;
    bool copyable = false;  // Read: a string or primitive array
    bool claimed = false;   // Read: read into a record
    std::uint8_t depth = 0;
    std::int32_t parent = 0;  // the object that refers to it, for its place
    Label label;
    std::size_t offset = 0;  // Wanted: of the reference; Read: of the record
    Sink sink;               // Wanted
  };
  struct ExtraWant {
    std::int32_t id;
    Sink sink;
    int depth;
    Owner owner;
    Label label;
  };
  struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& key) const {
      return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
    }
  };

  IdSlot* Find(std::int32_t id) {
    if (!IsDense(id)) return FindSparse(id);
    const std::size_t chunk = static_cast<std::size_t>(id) / SLOTS_PER_CHUNK;
    return chunk < dense_.size() && dense_[chunk] ? &dense_[chunk][static_cast<std::size_t>(id) % SLOTS_PER_CHUNK]
                                                  : nullptr;
  }
  IdSlot& Slot(std::int32_t id) {
    if (!IsDense(id)) return sparse_[id];
    const std::size_t chunk = static_cast<std::size_t>(id) / SLOTS_PER_CHUNK;
    if (chunk >= dense_.size() || !dense_[chunk]) [[unlikely]]
      AddChunk(chunk);
    return dense_[chunk][static_cast<std::size_t>(id) % SLOTS_PER_CHUNK];
  }
  bool IsDense(std::int32_t id) const { return id > 0 && static_cast<std::size_t>(id) <= denseLimit_; }
  IdSlot* FindSparse(std::int32_t id);
  void AddChunk(std::size_t chunk);
  bool Register(std::int32_t id, std::size_t offset, bool copyable, bool claimed);
  bool Dispatch(RecordType type);
  bool ReadAgain(std::size_t offset, const Sink& sink, int depth);
  bool Finish(std::int32_t rootId);
  std::string PathOf(std::int32_t id);

  Decoder in_;
  const std::string rootName_;
  std::string error_;
  std::size_t budget_;
  // Slots of ids 1..denseLimit_ by id, in chunks that never move; .NET's ids
  // count up from 1 and stay below a fifth of the stream's size. Others are
  // kept by hash.
  static constexpr std::size_t SLOTS_PER_CHUNK = 256;
  std::vector<std::unique_ptr<IdSlot[]>> dense_;
  std::size_t denseLimit_;
  std::unordered_map<std::int32_t, IdSlot> sparse_;
  std::size_t wanted_ = 0;             // slots in state Wanted
  std::vector<ExtraWant> extraWants_;  // second copies of strings and arrays
  bool rereading_ = false;
  // The slot of the top-level record being read, found before its head.
  IdSlot* dispatched_ = nullptr;
  // The owner and place of the object read in place next.
  std::optional<std::pair<Owner, Label>> inPlace_;
  std::unordered_map<std::pair<const void*, const void*>, std::unique_ptr<LayoutMatch>, PairHash> matches_;
  const LayoutMatch* lastMatch_ = nullptr;
};

}  // namespace engine::nrbf
