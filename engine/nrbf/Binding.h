/*
 * Turns a list of member pointers into code that writes and reads a whole record tree. Each Field
 * reduces its member to three functions chosen by C++ type, and RecordBinding runs them in order.
 * When writing, primitives and strings go straight into the class record, while arrays and nested
 * records are queued with the writer and follow later. When reading, a Sink says which function
 * fills which target, and the reader uses it at once for an object met in place or through Want
 * for a reference. Read functions return false on failure, and the reader holds the error, to
 * which the callers add the member name or index on the way out.
 */
#pragma once
// Binds a record class to MS-NRBF streams: the class lists its members once,
// by stream name and field pointer, and is then written and read by that
// list, straight between the record and the stream's bytes.
//
//   const RecordBinding<LevelInfo>& LevelInfo::Binding() {
//     static const RecordBinding<LevelInfo> binding("LevelInfo", {
//         {"levelId", &LevelInfo::levelId},
//         {"listRetryByStar", &LevelInfo::listRetryByStar}, ...});
//     return binding;
//   }
//   std::string bytes = WriteRecord(level, library);
//   Result<std::unique_ptr<LevelInfo>> read = ReadRecord<LevelInfo>(bytes);
//
// The member's binary type follows from the field's C++ type:
//   bool, integers, float, double, DateTime, TimeSpan, Decimal, Char → Primitive
//   std::string → String (an empty string is written as null, null reads as empty)
//   std::vector<primitive> → PrimitiveArray (empty ↔ null)
//   std::unique_ptr<R> → Class R, R being a bound record
//   std::vector<std::unique_ptr<R>>, SlotArray<R> → Class "R[]", a one-dimensional
//     array of class records whose empty slots are nulls
//
// Reading checks the root's class, that every member is there and that every
// value has the member's type; extra members in the stream are read past.
// Records are a tree: an object read into two places is an error (strings
// and primitive arrays are copied, within a budget the stream's size sets).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/nrbf/BindingBase.h"
#include "engine/nrbf/RecordReader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/SlotArray.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// The longest array of records a stream may give a field that sets no limit.
constexpr std::int32_t DEFAULT_MAX_SLOTS = 1 << 20;

// Only arrays of records look at this limit. SinkFor passes 0 for the other kinds, which do not
// use it.
struct FieldOptions {
  std::int32_t maxLength = DEFAULT_MAX_SLOTS;  // arrays of records
};

namespace detail {

// Separates values stored directly in the class record from those of a reference type, which may
// be null or stand elsewhere in the stream.
template <class M>
constexpr bool IS_PRIMITIVE = std::is_arithmetic_v<M> || std::is_same_v<M, DateTime> || std::is_same_v<M, TimeSpan> ||
                              std::is_same_v<M, Decimal> || std::is_same_v<M, Char>;

// The Primitive alternative a C++ field type is stored as.
template <class M>
auto CanonicalOf() {
  // bool has to be caught here: it is an unsigned integral type of one byte and would otherwise
  // become uint8. The integers below are chosen by size and sign, because long and long long are
  // different C++ types even where both have 8 bytes and must become the same int64.
  if constexpr (std::is_same_v<M, bool> || !std::is_integral_v<M>) {
    return std::type_identity<M>{};
  } else if constexpr (std::is_signed_v<M>) {
    if constexpr (sizeof(M) == 1)
      return std::type_identity<std::int8_t>{};
    else if constexpr (sizeof(M) == 2)
      return std::type_identity<std::int16_t>{};
    else if constexpr (sizeof(M) == 4)
      return std::type_identity<std::int32_t>{};
    else
      return std::type_identity<std::int64_t>{};
  } else {
    if constexpr (sizeof(M) == 1)
      return std::type_identity<std::uint8_t>{};
    else if constexpr (sizeof(M) == 2)
      return std::type_identity<std::uint16_t>{};
    else if constexpr (sizeof(M) == 4)
      return std::type_identity<std::uint32_t>{};
    else
      return std::type_identity<std::uint64_t>{};
  }
}
// Only the return type is looked at; the function is not run for this.
template <class M>
using Canonical = typename decltype(CanonicalOf<M>())::type;

template <class M>
constexpr PrimitiveType PrimitiveTypeOf() {
  return TypeOfAlternative<Canonical<M>>();
}

// Also true for a vector of records, so code that chooses by field type must test IS_RECORD_ARRAY
// before this.
template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// Has no type on purpose: a field of an unsupported kind, such as a shared_ptr, stops the compiler
// here instead of failing at run time.
template <class M>
struct RecordOf {};
template <class R>
struct RecordOf<std::unique_ptr<R>> {
  using type = R;
};
template <class R>
struct RecordOf<std::vector<std::unique_ptr<R>>> {
  using type = R;
};
template <class R>
struct RecordOf<SlotArray<R>> {
  using type = R;
};

template <class M>
constexpr bool IS_RECORD_ARRAY = false;
template <class R>
constexpr bool IS_RECORD_ARRAY<std::vector<std::unique_ptr<R>>> = true;
template <class R>
constexpr bool IS_RECORD_ARRAY<SlotArray<R>> = true;

template <class M>
MemberType MemberTypeOf(const std::string& library) {
  if constexpr (IS_PRIMITIVE<M>) {
    return MemberType::Of(PrimitiveTypeOf<M>());
  } else if constexpr (std::is_same_v<M, std::string>) {
    return MemberType::Plain(BinaryType::String);
  } else if constexpr (IS_RECORD_ARRAY<M>) {
    // The member is declared by its array class, such as "LevelInfo[]", whereas the array's own
    // head in WriteRecordArray names the element class "LevelInfo".
    return MemberType::ClassNamed(RecordOf<M>::type::Binding().ClassName() + "[]", library);
  } else if constexpr (IsVector<M>::value) {
    return MemberType::ArrayOf(PrimitiveTypeOf<typename M::value_type>());
  } else {
    return MemberType::ClassNamed(RecordOf<M>::type::Binding().ClassName(), library);
  }
}

// ---- writing ------------------------------------------------------------------

template <class R>
void WriteClass(RecordWriter& writer, const void* record, std::int32_t id) {
  // The pointer must really be to an R. Leaving the type out lets the writer queue records of
  // different classes with one function type.
  R::Binding().Write(*static_cast<const R*>(record), writer, id);
}

template <class M>
void WritePrimitiveArray(RecordWriter& writer, const void* items, std::int32_t id) {
  using E = Canonical<typename M::value_type>;
  // This is the address of the field itself, taken by WriteValue, so the record must neither move
  // nor change until the writer has worked through its queue.
  const M& vector = *static_cast<const M*>(items);
  writer.Out().PrimitiveArrayHead(id, ArrayShape::Single(static_cast<std::int32_t>(vector.size())),
                                  PrimitiveTypeOf<E>());
  writer.Out().PrimitiveItems<E>(vector);
}

template <class M>
void WriteRecordArray(RecordWriter& writer, const void* records, std::int32_t id) {
  using R = typename RecordOf<M>::type;
  const M& array = *static_cast<const M*>(records);
  std::size_t length = 0, stored = 0;
  if constexpr (std::is_same_v<M, SlotArray<R>>) {
    // A SlotArray may be longer than the part it stores. Slots from StoredEnd on are empty, so the
    // loop skips them and the last run of nulls covers them.
    length = array.Length(), stored = array.StoredEnd();
  } else {
    length = stored = array.size();
  }
  Encoder& out = writer.Out();
  out.ObjectArrayHead(id, ArrayShape::Single(static_cast<std::int32_t>(length)),
                      MemberType::ClassNamed(R::Binding().ClassName(), writer.Library()));
  // The first slot not yet written. With length 6 and records in slots 1 and 4, the output is 1
  // null, a record, 2 nulls, a record, 1 null, which again makes 6 slots. Between neighbouring
  // records the run is 0 long.
  std::size_t next = 0;
  for (std::size_t i = 0; i < stored; ++i) {
    if (!array[i]) continue;
    out.Nulls(static_cast<std::int64_t>(i - next), true);
    // &* gives the record's own address, whether the array holds pointers or slots.
    writer.Later(&WriteClass<R>, &*array[i]);
    next = i + 1;
  }
  out.Nulls(static_cast<std::int64_t>(length - next), true);
}

template <class M>
void WriteValue(const M& field, RecordWriter& writer) {
  Encoder& out = writer.Out();
  if constexpr (IS_PRIMITIVE<M>) {
    // The cast picks the exact type the stream knows, so a long of 8 bytes goes out as int64.
    out.PrimitiveAs(static_cast<Canonical<M>>(field));
  } else if constexpr (std::is_same_v<M, std::string>) {
    // Strings are written in place rather than queued, and each gets a new id, even when the same
    // text was written before.
    if (field.empty()) return out.Byte(RecordType::ObjectNull);
    out.Byte(RecordType::BinaryObjectString);
    out.Int32(out.NextId());
    out.String(field);
  } else if constexpr (IS_RECORD_ARRAY<M>) {
    std::size_t length = 0;
    if constexpr (IsVector<M>::value) {
      length = field.size();
    } else {
      length = field.Length();
    }
    // An empty array becomes null, and ReadValue turns null back into an empty one, so the round
    // trip keeps the content.
    if (length == 0) return out.Byte(RecordType::ObjectNull);
    writer.Later(&WriteRecordArray<M>, &field);
  } else if constexpr (IsVector<M>::value) {
    if (field.empty()) return out.Byte(RecordType::ObjectNull);
    writer.Later(&WritePrimitiveArray<M>, &field);
  } else {
    if (!field) return out.Byte(RecordType::ObjectNull);
    writer.Later(&WriteClass<typename RecordOf<M>::type>, field.get());
  }
}

// ---- reading --------------------------------------------------------------------

template <class R>
bool ReadClass(RecordReader& reader, const ValueHead& value, const Sink& sink, int depth) {
  // Anything but an object record, such as a string or a primitive, is refused here before the
  // binding is asked to read it.
  if (value.kind != ValueHead::Kind::Object) {
    return reader.Fail(reader.Found(value) + " where class " + R::Binding().ClassName() + " is expected");
  }
  return R::Binding().Read(reader, value.type, *static_cast<R*>(sink.target), depth);
}

bool ReadString(RecordReader& reader, const ValueHead& value, const Sink& sink, int depth);

template <class M>
bool ReadPrimitiveArray(RecordReader& reader, const ValueHead& value, const Sink& sink, int depth) {
  using E = Canonical<typename M::value_type>;
  constexpr auto expected = [] { return " where " + std::string(Name(PrimitiveTypeOf<E>())) + "[] is expected"; };
  if (value.kind != ValueHead::Kind::Object) return reader.Fail(reader.Found(value) + expected());
  ObjectHead head;
  if (!reader.ReadHead(value.type, depth, true, head)) return false;
  const ArrayHead& array = head.arrayHead;
  // The element type must match exactly. An int32 array is not widened into a vector of int64, and
  // arrays of more than one dimension are refused.
  if (!head.IsArray() || array.element.binaryType != BinaryType::Primitive ||
      array.element.primitiveType != PrimitiveTypeOf<E>() || !array.shape.IsSingle()) {
    return reader.Fail(RecordReader::Found(head) + expected());
  }
  M& field = *static_cast<M*>(sink.target);
  field.clear();
  // Charged by decoded size, so 1000 doubles cost 8000. As an array referred to from several
  // members is copied into each, a short stream could otherwise fill a lot of memory.
  return reader.In().ReadPrimitiveItems<E>(array.element.primitiveType, array.shape.length, field) &&
         reader.Spend(field.size() * sizeof(E));
}

template <class M>
bool ReadRecordArray(RecordReader& reader, const ValueHead& value, const Sink& sink, int depth) {
  using R = typename RecordOf<M>::type;
  const auto expected = [] { return " where an array of " + R::Binding().ClassName() + " is expected"; };
  if (value.kind != ValueHead::Kind::Object) return reader.Fail(reader.Found(value) + expected());
  ObjectHead head;
  if (!reader.ReadHead(value.type, depth, true, head)) return false;
  // The class named in the array head is not compared. An array declared with a more general
  // element type passes, and ReadClass then checks each item that is not null.
  if (!head.IsArray() || head.arrayHead.element.binaryType == BinaryType::Primitive ||
      !head.arrayHead.shape.IsSingle()) {
    return reader.Fail(RecordReader::Found(head) + expected());
  }
  const std::int32_t length = head.arrayHead.shape.length;
  // Must come before the resize: a stream of a few bytes can state a huge length. With the default
  // limit of 1048576, a stated length of 2000000 fails without allocating.
  if (length > sink.maxLength) {
    return reader.Fail("an array of " + std::to_string(length) + " slots, more than the " +
                       std::to_string(sink.maxLength) + " this member holds");
  }
  M& field = *static_cast<M*>(sink.target);
  // Drops records from an earlier use, so slots that are null in the stream end up empty. The size
  // is then set once, before pointers to the items are handed out.
  field = M{};
  if constexpr (IsVector<M>::value) {
    field.resize(static_cast<std::size_t>(length));
  } else {
    field.Resize(static_cast<std::size_t>(length));
  }
  const Owner owner{head.id, depth};
  // 64 bits wide, so adding a run of nulls cannot overflow. A run of 3 met at index 2 continues at
  // index 5.
  for (std::int64_t index = 0; index < length;) {
    ValueHead item;
    if (!reader.In().ReadItemHead(index, length, item)) return false;
    if (item.kind == ValueHead::Kind::NullRun) {
      index += item.nullCount;
      continue;
    }
    // A single null leaves its slot empty and only moves the index on.
    if (item.kind != ValueHead::Kind::Null) {
      R* record = nullptr;
      if constexpr (IsVector<M>::value) {
        record = (field[static_cast<std::size_t>(index)] = std::make_unique<R>()).get();
      } else {
        record = &field.Emplace(static_cast<std::size_t>(index));
      }
      // The record exists before its content is read, so a reference to an object further on in
      // the stream already has a place to be read into.
      const Sink recordSink{&ReadClass<R>, record};
      const Label label{nullptr, index};
      const bool read = item.kind == ValueHead::Kind::Reference ? reader.Want(item, recordSink, owner, label)
                                                                : reader.ReadInPlace(item, recordSink, owner, label);
      // Adds the slot to the error's path, as RecordBinding::Read does with the member name, so
      // the message tells where in the tree reading failed.
      if (!read) return reader.Within("[" + std::to_string(index) + "]");
    }
    ++index;
  }
  return true;
}

// Where a value of a reference type goes.
template <class M>
Sink SinkFor(M& field, std::int32_t maxLength) {
  if constexpr (std::is_same_v<M, std::string>) {
    // The last value is true for strings and primitive arrays, which may be copied into several
    // places, and false for records, which may be read into one place only.
    return {&ReadString, &field, 0, true};
  } else if constexpr (IS_RECORD_ARRAY<M>) {
    return {&ReadRecordArray<M>, &field, maxLength, false};
  } else if constexpr (IsVector<M>::value) {
    return {&ReadPrimitiveArray<M>, &field, 0, true};
  } else {
    using R = typename RecordOf<M>::type;
    // Replaces any record the field held. Callers must rule out null first, since this would turn
    // a null into an empty record.
    field = std::make_unique<R>();
    return {&ReadClass<R>, field.get(), 0, false};
  }
}

template <class M>
bool ReadValue(M& field, const MemberType& declared, RecordReader& reader, const Owner& owner, const Label& label,
               std::int32_t maxLength) {
  if constexpr (IS_PRIMITIVE<M>) {
    using C = Canonical<M>;
    const PrimitiveType expected = PrimitiveTypeOf<M>();
    // A member declared as primitive is a bare value without a type of its own, so the declared
    // type is compared before any byte is read.
    if (declared.binaryType == BinaryType::Primitive) {
      if (declared.primitiveType != expected) {
        return reader.Fail(std::string(Name(declared.primitiveType)) + " where " + std::string(Name(expected)) +
                           " is expected");
      }
      C value{};
      if (!reader.In().ReadPrimitiveAs(value)) return false;
      field = static_cast<M>(value);
      return true;
    }
    // Declared as something else, for instance as a plain object, the value brings its own type,
    // which must again be exactly the expected one. No conversion is tried: an int32 does not fill
    // an int64 field.
    ValueHead value;
    if (!reader.In().ReadValueHead(false, value)) return false;
    const C* typed = value.kind == ValueHead::Kind::Primitive ? std::get_if<C>(&value.primitive) : nullptr;
    if (!typed) return reader.Fail(reader.Found(value) + " where " + std::string(Name(expected)) + " is expected");
    field = static_cast<M>(*typed);
    return true;
  } else {
    ValueHead value;
    if (!reader.In().ReadValueHead(false, value)) return false;
    if (value.kind == ValueHead::Kind::Null) {
      // Gives an empty string, an empty array or a null pointer, whatever the field held before.
      field = M{};
      return true;
    }
    const Sink sink = SinkFor(field, maxLength);
    // A reference only names an object by id, and that object may come later in the stream; other
    // values start right here and are read now.
    return value.kind == ValueHead::Kind::Reference ? reader.Want(value, sink, owner, label)
                                                    : reader.ReadInPlace(value, sink, owner, label);
  }
}

}  // namespace detail

// One member of T with its C++ type hidden, so a single vector can hold members of all kinds. The
// type M lives on only in the three functions the constructor picks, which are set together with
// the pointer and so agree with it.
template <class T>
class Field {
 public:
  template <class M>
  Field(std::string name, M T::*member, FieldOptions options = {})
      : name_(std::move(name)),
        member_(reinterpret_cast<AnyMember>(member)),
        options_(options),
        type_(&detail::MemberTypeOf<M>),
        write_(&WriteMember<M>),
        read_(&ReadMember<M>) {}

  const std::string& Name() const { return name_; }
  MemberType Type(const std::string& library) const { return type_(library); }
  void Write(const T& record, RecordWriter& writer) const { write_(*this, record, writer); }
  // The member's value, which the stream declares as `declared`.
  bool Read(T& record, const MemberType& declared, RecordReader& reader, const Owner& owner) const {
    return read_(*this, record, declared, reader, owner);
  }

 private:
  // The member with its type left out; WriteMember<M> and ReadMember<M> cast
  // it back, which gives the member pointer unchanged.
  using AnyMember = char T::*;

  template <class M>
  static void WriteMember(const Field& field, const T& record, RecordWriter& writer) {
    detail::WriteValue(record.*reinterpret_cast<M T::*>(field.member_), writer);
  }
  template <class M>
  static bool ReadMember(const Field& field, T& record, const MemberType& declared, RecordReader& reader,
                         const Owner& owner) {
    // The label points to this field's name rather than copying it, so the binding must outlive
    // the reading. A static binding, as in the example at the top, does.
    return detail::ReadValue(record.*reinterpret_cast<M T::*>(field.member_), declared, reader, owner,
                             Label{&field.name_}, field.options_.maxLength);
  }

  std::string name_;
  AnyMember member_;
  FieldOptions options_;
  // Kept as a function and called when a layout is made, not in the constructor. A record with a
  // member of its own class would otherwise call its Binding() while that static is still being
  // built. The library name is not known before then either.
  MemberType (*type_)(const std::string&);
  void (*write_)(const Field&, const T&, RecordWriter&);
  bool (*read_)(const Field&, T&, const MemberType&, RecordReader&, const Owner&);
};

template <class T>
class RecordBinding final : public BindingBase {
 public:
  // Compares each name with the ones before it, because the stream's members are matched to fields
  // by name and a repeated name would be ambiguous.
  RecordBinding(std::string className, std::vector<Field<T>> fields)
      : BindingBase(std::move(className)), fields_(std::move(fields)) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        ENGINE_ASSERT(fields_[i].Name() != fields_[j].Name(), "a record names each member once");
      }
    }
  }

  const std::vector<Field<T>>& Fields() const { return fields_; }
  std::size_t FieldCount() const override { return fields_.size(); }
  const std::string& FieldName(std::size_t field) const override { return fields_[field].Name(); }

  ClassLayout MakeLayout(const std::string& library) const override {
    ClassLayout layout{ClassName(), library, {}};
    // The order here must stay the order in which Write puts out the values, because the values
    // themselves carry no names.
    for (const Field<T>& field : fields_) layout.members.push_back({field.Name(), field.Type(library)});
    return layout;
  }

  // The record's class record under `id`; the objects it refers to are queued.
  void Write(const T& record, RecordWriter& writer, std::int32_t id) const {
    writer.ClassHead(*this, id);
    for (const Field<T>& field : fields_) field.Write(record, writer);
  }

  // The class record whose type byte was read, into `record`.
  bool Read(RecordReader& reader, RecordType type, T& record, int depth) const {
    ObjectHead head;
    if (!reader.ReadHead(type, depth, true, head)) return false;
    // The match is used throughout the loop below, where nested records ask the reader for matches
    // too, so the reader must keep it at a fixed address. An array or other non-class object gives
    // null and fails just below.
    const LayoutMatch* match = head.IsClass() ? &reader.MatchFor(*head.classHead.layout, *this) : nullptr;
    if (!match || !match->sameClass) {
      return reader.Fail(RecordReader::Found(head) + " where class " + ClassName() + " is expected");
    }
    // Negative when no field is missing. Checking before the first value means that a record read
    // to the end has had every field set or queued.
    if (match->missingField >= 0) {
      return reader.Fail("member " + fields_[static_cast<std::size_t>(match->missingField)].Name() +
                         " is missing from " + ClassName());
    }
    const Owner owner{head.id, depth};
    const std::vector<MemberInfo>& members = head.classHead.layout->members;
    // Follows the stream's order, not the binding's. With fields a, b and stream members b, a, x,
    // the fields are 1, 0 and a negative number for x.
    for (std::size_t i = 0; i < members.size(); ++i) {
      const int field = match->fieldOfMember[i];
      if (field < 0) {
        // An unknown member must still be read through, since the next value starts where this one
        // ends.
        if (!reader.SkipMember(members[i].type, depth)) return false;
        continue;
      }
      const Field<T>& bound = fields_[static_cast<std::size_t>(field)];
      if (!bound.Read(record, members[i].type, reader, owner)) return reader.Within("." + bound.Name());
    }
    return true;
  }

 private:
  std::vector<Field<T>> fields_;
};

// The stream of a whole record, its classes written in `library`.
template <class T>
std::string WriteRecord(const T& record, std::string library) {
  RecordWriter writer(std::move(library));
  // The record is used by address and not copied, so it has to stay unchanged during this call.
  return writer.Run(&record, &detail::WriteClass<T>);
}

// The record a stream's root holds. Bytes after the stream's end are ignored.
template <class T>
Result<std::unique_ptr<T>> ReadRecord(std::string_view bytes) {
  auto record = std::make_unique<T>();
  RecordReader reader(bytes, T::Binding().ClassName());
  // On failure the partly filled record is destroyed with its pointer, and the caller gets the
  // error alone.
  if (!reader.Run(Sink{&detail::ReadClass<T>, record.get()})) return reader.GetError();
  return record;
}

}  // namespace engine::nrbf
