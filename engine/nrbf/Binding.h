#pragma once
// Binds a record class onto the NRBF value model: the class lists its members
// once, by stream name and field pointer, and is then written and read by
// that list.
//
//   const RecordBinding<LevelInfo>& LevelInfo::Binding() {
//     static const RecordBinding<LevelInfo> binding("LevelInfo", {
//         {"levelId", &LevelInfo::levelId},
//         {"listRetryByStar", &LevelInfo::listRetryByStar}, ...});
//     return binding;
//   }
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
// value has the member's type; extra members in the stream are ignored. Records
// are a tree: an object bound twice (shared or cyclic) is an error, and the
// text and array bytes copied out of a stream are bounded by its size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Result.h"
#include "engine/nrbf/SlotArray.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// The longest array of records a stream may give a field that sets no limit.
constexpr std::int32_t DEFAULT_MAX_SLOTS = 1 << 20;
constexpr int MAX_RECORD_DEPTH = 64;

struct FieldOptions {
  std::int32_t maxLength = DEFAULT_MAX_SLOTS;  // arrays of records
};

template <class T>
class RecordBinding;

class SaveContext {
 public:
  SaveContext(Graph& graph, std::string library) : graph(graph), library(std::move(library)) {}

  Graph& graph;
  const std::string library;  // the library every bound class is written in

  // One layout per bound class and save, so later objects reuse it.
  template <class T>
  const ClassLayout* LayoutOf(const RecordBinding<T>& binding) {
    if (&binding == lastBinding_) return lastLayout_;
    const ClassLayout*& layout = layouts_[&binding];
    if (!layout) layout = graph.AddLayout(binding.MakeLayout(library));
    lastBinding_ = &binding;
    lastLayout_ = layout;
    return layout;
  }

 private:
  std::unordered_map<const void*, const ClassLayout*> layouts_;
  const void* lastBinding_ = nullptr;
  const ClassLayout* lastLayout_ = nullptr;
};

class LoadContext {
 public:
  LoadContext(const Graph& graph, std::size_t copyBudget)
      : claimed_(graph.Size(), false), budget_(copyBudget) {}

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  // Puts where the failure happened in front of its message, level by level.
  bool Within(const std::string& where) {
    error_ = where + (error_.empty() || error_[0] == '[' || error_[0] == '.' ? "" : ": ") + error_;
    return false;
  }
  const std::string& ErrorMessage() const { return error_; }

  // Each object becomes one record at most.
  bool Claim(const Object& object) {
    if (claimed_[object.index]) return Fail("object " + std::to_string(object.id) + " is used twice");
    claimed_[object.index] = true;
    return true;
  }
  bool Spend(std::size_t bytes) {
    if (bytes > budget_) return Fail("the stream's texts and arrays copy out to more than it can hold");
    budget_ -= bytes;
    return true;
  }

  bool Enter() {
    if (++depth_ > MAX_RECORD_DEPTH) return Fail("records nest deeper than " + std::to_string(MAX_RECORD_DEPTH));
    return true;
  }
  void Leave() { --depth_; }

  // How a binding reads objects of one layout, worked out for its first
  // object: whether the class is the binding's, and for each field the index
  // of its member in the layout (-1: missing).
  struct LayoutMatch {
    bool known = false;
    bool sameClass = false;
    std::vector<int> indices;
  };
  LayoutMatch& MatchFor(const ClassLayout* layout, const void* binding) {
    if (layout == lastLayout_ && binding == lastBinding_) return *lastMatch_;
    lastLayout_ = layout;
    lastBinding_ = binding;
    lastMatch_ = &matches_[{layout, binding}];
    return *lastMatch_;
  }

 private:
  struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& key) const {
      return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
    }
  };
  std::vector<bool> claimed_;
  std::size_t budget_;
  int depth_ = 0;
  std::string error_;
  std::unordered_map<std::pair<const void*, const void*>, LayoutMatch, PairHash> matches_;
  const ClassLayout* lastLayout_ = nullptr;
  const void* lastBinding_ = nullptr;
  LayoutMatch* lastMatch_ = nullptr;
};

namespace detail {

std::string Found(const Value& value);  // "Int64", "null", "class Foo", ...

template <class M>
constexpr bool IS_PRIMITIVE = std::is_arithmetic_v<M> || std::is_same_v<M, DateTime> ||
                              std::is_same_v<M, TimeSpan> || std::is_same_v<M, Decimal> || std::is_same_v<M, Char>;

// The Primitive alternative a C++ field type is stored as.
template <class M>
auto CanonicalOf() {
  if constexpr (std::is_same_v<M, bool> || !std::is_integral_v<M>) {
    return std::type_identity<M>{};
  } else if constexpr (std::is_signed_v<M>) {
    if constexpr (sizeof(M) == 1) return std::type_identity<std::int8_t>{};
    else if constexpr (sizeof(M) == 2) return std::type_identity<std::int16_t>{};
    else if constexpr (sizeof(M) == 4) return std::type_identity<std::int32_t>{};
    else return std::type_identity<std::int64_t>{};
  } else {
    if constexpr (sizeof(M) == 1) return std::type_identity<std::uint8_t>{};
    else if constexpr (sizeof(M) == 2) return std::type_identity<std::uint16_t>{};
    else if constexpr (sizeof(M) == 4) return std::type_identity<std::uint32_t>{};
    else return std::type_identity<std::uint64_t>{};
  }
}
template <class M>
using Canonical = typename decltype(CanonicalOf<M>())::type;

template <class M>
PrimitiveType PrimitiveTypeOf() {
  return TypeOf(Primitive(Canonical<M>{}));
}

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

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
    return MemberType::ClassNamed(RecordOf<M>::type::Binding().ClassName() + "[]", library);
  } else if constexpr (IsVector<M>::value) {
    return MemberType::ArrayOf(PrimitiveTypeOf<typename M::value_type>());
  } else {
    return MemberType::ClassNamed(RecordOf<M>::type::Binding().ClassName(), library);
  }
}

template <class R>
bool LoadRecordInto(const Value& value, R& record, LoadContext& ctx) {
  const auto* object = std::get_if<Object*>(&value);
  if (!object) return ctx.Fail(Found(value) + " where class " + R::Binding().ClassName() + " is expected");
  if (!ctx.Enter()) return false;
  const bool loaded = R::Binding().Load(**object, record, ctx);
  ctx.Leave();
  return loaded;
}

template <class R>
bool LoadRecord(const Value& value, std::unique_ptr<R>& out, LoadContext& ctx) {
  auto record = std::make_unique<R>();
  if (!LoadRecordInto(value, *record, ctx)) return false;
  out = std::move(record);
  return true;
}

template <class M>
void SaveValue(const M& field, Value& out, SaveContext& ctx) {
  if constexpr (IS_PRIMITIVE<M>) {
    out.emplace<Primitive>(static_cast<Canonical<M>>(field));
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!field.empty()) out = &ctx.graph.AddString(field);
  } else if constexpr (IS_RECORD_ARRAY<M>) {
    using R = typename RecordOf<M>::type;
    std::size_t length = 0, stored = 0;
    if constexpr (std::is_same_v<M, SlotArray<R>>) {
      length = field.Length(), stored = field.StoredEnd();
    } else {
      length = stored = field.size();
    }
    if (length == 0) return;
    Object& object = ctx.graph.Emplace<ObjectArray>(0, ArrayShape::Single(static_cast<std::int32_t>(length)),
                                                    MemberType::ClassNamed(R::Binding().ClassName(), ctx.library));
    auto& items = object.As<ObjectArray>()->items;
    items.reserve(stored);
    for (std::size_t i = 0; i < stored; ++i) {
      const R* record = field[i] ? &*field[i] : nullptr;
      if (record) items.push_back({static_cast<std::int64_t>(i), &R::Binding().Save(*record, ctx)});
    }
    out = &object;
  } else if constexpr (IsVector<M>::value) {
    if (field.empty()) return;
    Object& object = ctx.graph.Emplace<PrimitiveArray>(0, ArrayShape::Single(static_cast<std::int32_t>(field.size())));
    object.As<PrimitiveArray>()->items.emplace<std::pmr::vector<Canonical<typename M::value_type>>>(
        field.begin(), field.end(), ctx.graph.Memory());
    out = &object;
  } else {
    if (field) out = &RecordOf<M>::type::Binding().Save(*field, ctx);
  }
}

template <class M>
bool LoadValue(const Value& value, M& field, LoadContext& ctx, const FieldOptions& options) {
  const bool isNull = std::holds_alternative<Null>(value);
  const auto* objectPtr = std::get_if<Object*>(&value);
  const Object* object = objectPtr ? *objectPtr : nullptr;
  if constexpr (IS_PRIMITIVE<M>) {
    using C = Canonical<M>;
    const auto* primitive = std::get_if<Primitive>(&value);
    if (!primitive || !std::holds_alternative<C>(*primitive)) {
      return ctx.Fail(Found(value) + " where " + std::string(Name(PrimitiveTypeOf<M>())) + " is expected");
    }
    field = static_cast<M>(std::get<C>(*primitive));
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (isNull) {
      field.clear();
      return true;
    }
    const auto* string = object ? object->As<StringObject>() : nullptr;
    if (!string) return ctx.Fail(Found(value) + " where a string is expected");
    if (!ctx.Spend(string->text.size())) return false;
    field = string->text;
    return true;
  } else if constexpr (IS_RECORD_ARRAY<M>) {
    using R = typename RecordOf<M>::type;
    if (isNull) {
      field = M{};
      return true;
    }
    const auto* array = object ? object->As<ObjectArray>() : nullptr;
    if (!array || !array->shape.IsSingle()) {
      return ctx.Fail(Found(value) + " where an array of " + R::Binding().ClassName() + " is expected");
    }
    const std::int32_t length = array->shape.length;
    if (length > options.maxLength) {
      return ctx.Fail("an array of " + std::to_string(length) + " slots, more than the " +
                      std::to_string(options.maxLength) + " this member holds");
    }
    if (!ctx.Claim(*object)) return false;
    M loaded;
    if constexpr (std::is_same_v<M, SlotArray<R>>) {
      loaded.Resize(static_cast<std::size_t>(length));
    } else {
      loaded.resize(static_cast<std::size_t>(length));
    }
    for (const ArrayItem& item : array->items) {
      const auto index = static_cast<std::size_t>(item.index);
      bool ok;
      if constexpr (std::is_same_v<M, SlotArray<R>>) {
        ok = LoadRecordInto(item.value, loaded.Emplace(index), ctx);
      } else {
        ok = LoadRecord(item.value, loaded[index], ctx);
      }
      if (!ok) return ctx.Within("[" + std::to_string(item.index) + "]");
    }
    field = std::move(loaded);
    return true;
  } else if constexpr (IsVector<M>::value) {
    using E = Canonical<typename M::value_type>;
    if (isNull) {
      field.clear();
      return true;
    }
    const auto* array = object ? object->As<PrimitiveArray>() : nullptr;
    const auto* items = array && array->shape.IsSingle() ? std::get_if<std::pmr::vector<E>>(&array->items) : nullptr;
    if (!items) {
      return ctx.Fail(Found(value) + " where " + std::string(Name(PrimitiveTypeOf<E>())) + "[] is expected");
    }
    if (!ctx.Spend(items->size() * sizeof(E))) return false;
    field.assign(items->begin(), items->end());
    return true;
  } else {
    if (isNull) {
      field.reset();
      return true;
    }
    return LoadRecord(value, field, ctx);
  }
}

}  // namespace detail

template <class T>
class Field {
 public:
  template <class M>
  Field(std::string name, M T::*member, FieldOptions options = {})
      : name_(std::move(name)),
        member_(reinterpret_cast<AnyMember>(member)),
        options_(options),
        type_(&detail::MemberTypeOf<M>),
        save_(&SaveMember<M>),
        load_(&LoadMember<M>) {}

  const std::string& Name() const { return name_; }
  MemberType Type(const std::string& library) const { return type_(library); }
  // `out` is Null before.
  void Save(const T& record, Value& out, SaveContext& ctx) const { save_(*this, record, out, ctx); }
  bool Load(T& record, const Value& value, LoadContext& ctx) const { return load_(*this, record, value, ctx); }

 private:
  // The member with its type left out; SaveMember<M> and LoadMember<M> cast
  // it back, which gives the member pointer unchanged.
  using AnyMember = char T::*;

  template <class M>
  static void SaveMember(const Field& field, const T& record, Value& out, SaveContext& ctx) {
    detail::SaveValue(record.*reinterpret_cast<M T::*>(field.member_), out, ctx);
  }
  template <class M>
  static bool LoadMember(const Field& field, T& record, const Value& value, LoadContext& ctx) {
    return detail::LoadValue(value, record.*reinterpret_cast<M T::*>(field.member_), ctx, field.options_);
  }

  std::string name_;
  AnyMember member_;
  FieldOptions options_;
  MemberType (*type_)(const std::string&);
  void (*save_)(const Field&, const T&, Value&, SaveContext&);
  bool (*load_)(const Field&, T&, const Value&, LoadContext&);
};

template <class T>
class RecordBinding {
 public:
  RecordBinding(std::string className, std::vector<Field<T>> fields)
      : className_(std::move(className)), fields_(std::move(fields)) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        ENGINE_ASSERT(fields_[i].Name() != fields_[j].Name(), "a record names each member once");
      }
    }
  }

  const std::string& ClassName() const { return className_; }
  const std::vector<Field<T>>& Fields() const { return fields_; }

  ClassLayout MakeLayout(const std::string& library) const {
    ClassLayout layout{className_, library, {}};
    for (const Field<T>& field : fields_) layout.members.push_back({field.Name(), field.Type(library)});
    return layout;
  }

  Object& Save(const T& record, SaveContext& ctx) const {
    Object& object = ctx.graph.AddClass(ctx.LayoutOf(*this));
    auto& values = object.As<ClassObject>()->values;
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].Save(record, values[i], ctx);
    return object;
  }

  bool Load(const Object& object, T& record, LoadContext& ctx) const {
    const auto* classObject = object.As<ClassObject>();
    LoadContext::LayoutMatch* match = classObject ? &ctx.MatchFor(classObject->layout, this) : nullptr;
    if (match && !match->known) {
      const ClassLayout& layout = *classObject->layout;
      match->known = true;
      match->sameClass = layout.name == className_;
      for (const Field<T>& field : fields_) match->indices.push_back(layout.IndexOf(field.Name()));
    }
    if (!match || !match->sameClass) {
      return ctx.Fail(detail::Found(const_cast<Object*>(&object)) + " where class " + className_ + " is expected");
    }
    if (!ctx.Claim(object)) return false;
    const std::vector<int>& indices = match->indices;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const Field<T>& field = fields_[i];
      if (indices[i] < 0) return ctx.Fail("member " + field.Name() + " is missing from " + className_);
      if (!field.Load(record, classObject->values[static_cast<std::size_t>(indices[i])], ctx)) {
        return ctx.Within("." + field.Name());
      }
    }
    return true;
  }

 private:
  std::string className_;
  std::vector<Field<T>> fields_;
};

// The graph of a whole record, its classes written in `library`.
template <class T>
Graph SaveGraph(const T& record, std::string library) {
  Graph graph;
  SaveContext ctx(graph, std::move(library));
  graph.root = &T::Binding().Save(record, ctx);
  return graph;
}

// The record a graph's root holds.
template <class T>
Result<std::unique_ptr<T>> LoadGraph(const Graph& graph) {
  ENGINE_ASSERT(graph.root != nullptr, "a graph is loaded from its root");
  // Generous for real records, whose texts and arrays are copied out once.
  LoadContext ctx(graph, 16 * graph.streamSize + (std::size_t{16} << 20));
  auto record = std::make_unique<T>();
  if (!T::Binding().Load(*graph.root, *record, ctx)) {
    ctx.Within(T::Binding().ClassName());
    return Error{ctx.ErrorMessage()};
  }
  return record;
}

}  // namespace engine::nrbf
