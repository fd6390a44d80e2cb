/*
 * Turns method names into callable entries, one table per class. ENGINE_METHODS expands inside a
 * class body to a function-local static table, built on first use, whose entries wrap each listed
 * method in a std::function over Behaviour& and whose parent pointer leads to the base's table. A
 * call by name starts at the virtual methodTable(), so the search begins with the object's own
 * dynamic type. The macro ends in a private section, so members written after it need their own
 * access label.
 */
#pragma once
// Methods callable by name (Invoke, animation events): each class lists its
// void() member functions once with ENGINE_METHODS(ClassName, A, B, ...).
// A class's table chains to the table of the nearest base class that has one,
// so inherited methods are found too.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

class MethodTable {
 public:
  using Call = std::function<void(Behaviour&)>;

  // The parent is not owned and must outlive this table. The macro meets this by passing the
  // address of a function-local static, which is complete before the derived table is and so is
  // destroyed after it.
  MethodTable(const MethodTable* parent, std::vector<std::pair<std::string, Call>> entries)
      : parent_(parent), entries_(std::move(entries)) {}

  // Searches this class first, then its bases; nullptr when no class has it.
  const Call* Find(std::string_view name) const;

  // Class is given explicitly by the macro, so a method inherited from a base converts to a
  // pointer to member of Class and can be listed too. A const method, or one with parameters, does
  // not convert and fails to compile.
  template <class Class>
  static std::pair<std::string, Call> Entry(std::string name, void (Class::*method)()) {
    // The cast is not checked at run time: the Behaviour passed in must really be a Class. Taking
    // the entry from that same object's methodTable() ensures this, since that table and its
    // parents hold methods of its own class and bases.
    return {std::move(name), [method](Behaviour& self) { (static_cast<Class&>(self).*method)(); }};
  }

 private:
  const MethodTable* parent_;
  std::vector<std::pair<std::string, Call>> entries_;
};

namespace detail {
// Left undefined, so a tag of another signature stops the build here.
template <class MemberPointer>
struct MethodsOwnerOf;
// A pointer to an inherited member has the type of the class that declares it. If C derives from B
// and B from A, and only A has the tag, &C::EngineMethodsTag_ yields A and the table skips B. This
// works because the macro names the tag before declaring the class's own.
template <class Class>
struct MethodsOwnerOf<void (Class::*)() const> {
  using type = Class;
};
}  // namespace detail

}  // namespace engine

// The comma at the end separates the entries; after the last one it is legal in a braced list.
#define ENGINE_METHODS_ENTRY_(Class, method) ::engine::MethodTable::Entry<Class>(#method, &Class::method),
// Forces one more scan, for preprocessors that would otherwise pass __VA_ARGS__ on as a single
// argument.
#define ENGINE_METHODS_EXPAND_(x) x
#define ENGINE_METHODS_1_(C, a) ENGINE_METHODS_ENTRY_(C, a)
// Each numbered macro emits its first name and hands the others to the next lower one. For names
// A, B, D the third emits A, the second B and the first D.
#define ENGINE_METHODS_2_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_1_(C, __VA_ARGS__))
#define ENGINE_METHODS_3_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_2_(C, __VA_ARGS__))
#define ENGINE_METHODS_4_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_3_(C, __VA_ARGS__))
#define ENGINE_METHODS_5_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_4_(C, __VA_ARGS__))
#define ENGINE_METHODS_6_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_5_(C, __VA_ARGS__))
#define ENGINE_METHODS_7_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_6_(C, __VA_ARGS__))
#define ENGINE_METHODS_8_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_7_(C, __VA_ARGS__))
#define ENGINE_METHODS_9_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_8_(C, __VA_ARGS__))
#define ENGINE_METHODS_10_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_9_(C, __VA_ARGS__))
#define ENGINE_METHODS_11_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_10_(C, __VA_ARGS__))
#define ENGINE_METHODS_12_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_11_(C, __VA_ARGS__))
#define ENGINE_METHODS_13_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_12_(C, __VA_ARGS__))
#define ENGINE_METHODS_14_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_13_(C, __VA_ARGS__))
#define ENGINE_METHODS_15_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_14_(C, __VA_ARGS__))
#define ENGINE_METHODS_16_(C, a, ...) \
  ENGINE_METHODS_ENTRY_(C, a) ENGINE_METHODS_EXPAND_(ENGINE_METHODS_15_(C, __VA_ARGS__))
// Yields its 17th argument. The method names push the descending macro list to the right: three
// names fill slots 1 to 3, macros 16 down to 4 fill slots 4 to 16, and macro 3 lands on NAME. A
// higher limit needs a new numbered macro, a new slot here and a new list entry below, all
// together.
#define ENGINE_METHODS_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, NAME, ...) NAME
#define ENGINE_METHODS_LIST_(C, ...)                                                                                   \
  ENGINE_METHODS_EXPAND_(ENGINE_METHODS_PICK_(                                                                         \
      __VA_ARGS__, ENGINE_METHODS_16_, ENGINE_METHODS_15_, ENGINE_METHODS_14_, ENGINE_METHODS_13_, ENGINE_METHODS_12_, \
      ENGINE_METHODS_11_, ENGINE_METHODS_10_, ENGINE_METHODS_9_, ENGINE_METHODS_8_, ENGINE_METHODS_7_,                 \
      ENGINE_METHODS_6_, ENGINE_METHODS_5_, ENGINE_METHODS_4_, ENGINE_METHODS_3_, ENGINE_METHODS_2_,                   \
      ENGINE_METHODS_1_)(C, __VA_ARGS__))

// In the body of a Behaviour subclass: registers up to 16 void() methods by
// their own names. The base's table is found through the nearest inherited
// EngineMethodsTag_, so the base class never has to be named.
#define ENGINE_METHODS(ClassName, ...)                                                                                 \
 private:                                                                                                              \
  using EngineMethodsBase_ = typename ::engine::detail::MethodsOwnerOf<decltype(&ClassName::EngineMethodsTag_)>::type; \
                                                                                                                       \
 public:                                                                                                               \
  void EngineMethodsTag_() const {}                                                                                    \
  static const ::engine::MethodTable& StaticMethodTable() {                                                            \
    static const ::engine::MethodTable table(&EngineMethodsBase_::StaticMethodTable(),                                 \
                                             {ENGINE_METHODS_LIST_(ClassName, __VA_ARGS__)});                          \
    return table;                                                                                                      \
  }                                                                                                                    \
  const ::engine::MethodTable& methodTable() const override { return StaticMethodTable(); }                            \
                                                                                                                       \
 private:
