/*
 * Turns an object graph into JSON by walking it breadth first from the root. Run takes objects off
 * a queue, and writing one puts the objects it refers to at the queue's end, so nesting in the
 * graph causes no deep recursion. DumpValue decides what is written in place and what becomes a
 * reference, and DumpItem gives each primitive its JSON form. The walk keeps plain pointers into
 * the graph, which must stay alive and unchanged until it ends.
 */
#include "Dump.h"

#include <cmath>
#include <deque>
#include <unordered_set>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using nlohmann::ordered_json;
namespace nrbf = engine::nrbf;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The text stops at whole seconds, so the raw ticks are written beside it and keep the fraction.
// The time comes from the seconds since midnight: 3723 gives 3723 / 3600 = 1, 62 % 60 = 2 and 3723
// % 60 = 3, so 01:02:03.
ordered_json DumpDateTime(const DateTime& date) {
  const std::int64_t secondsOfDay = date.ticks / DateTime::TICKS_PER_SECOND % 86400;
  // Indexed by the value of the kind, so the order must match the DateTimeKind enum.
  const char* kinds[] = {"Unspecified", "Utc", "Local"};
  std::string year = std::to_string(date.Year());
  // Pads the year to four digits, 33 to "0033". The size is compared first because 4 - size is
  // unsigned and would wrap for a longer year.
  year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
  std::string text = year + "-" + Two(date.Month()) + "-" + Two(date.Day()) + "T" +
                     Two(static_cast<int>(secondsOfDay / 3600)) + ":" + Two(static_cast<int>(secondsOfDay / 60 % 60)) +
                     ":" + Two(static_cast<int>(secondsOfDay % 60));
  return {{"dateTime", text}, {"kind", kinds[static_cast<int>(date.kind)]}, {"ticks", date.ticks}};
}

// Encodes one code point as one to four bytes: a lead byte that tells the length, then six bits in
// each following byte. U+00E9 takes the second branch and gives 0xC3 0xA9. A lone surrogate is not
// refused; its three bytes are not valid UTF-8, so whoever prints the JSON must cope with them.
std::string Utf8(char32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

// Types that JSON lacks become an object whose key names the type, so a reader can tell a Char
// from a string. The branch for bool must stand before the last one, which would turn true into
// the number 1. That last branch widens integers to 64 bits and keeps their signedness.
template <class T>
ordered_json DumpItem(const T& value) {
  if constexpr (std::is_same_v<T, DateTime>) {
    return DumpDateTime(value);
  } else if constexpr (std::is_same_v<T, nrbf::Decimal>) {
    return {{"decimal", std::string(value.Text())}};
  } else if constexpr (std::is_same_v<T, nrbf::TimeSpan>) {
    return {{"timeSpanTicks", value.ticks}};
  } else if constexpr (std::is_same_v<T, nrbf::Char>) {
    return {{"char", Utf8(value.codePoint)}};
  } else if constexpr (std::is_floating_point_v<T>) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else {
    return static_cast<std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>(value);
  }
}

// Good for one run: seen_ is not cleared, so a second Run would leave out what the first has
// listed.
class Dumper {
 public:
  ordered_json Run(const nrbf::Graph& graph) {
    ordered_json objects = ordered_json::array();
    Visit(graph.root);
    while (!queue_.empty()) {
      const nrbf::Object* object = queue_.front();
      queue_.pop_front();
      objects.push_back(DumpObject(*object));
    }
    return {{"root", graph.root->id}, {"objects", std::move(objects)}};
  }

 private:
  // An object is marked when it is queued, not when it is written. One that is referred to twice
  // before its turn, or that refers back to itself, is therefore still listed once, and cycles
  // end.
  void Visit(const nrbf::Object* object) {
    if (seen_.insert(object).second) queue_.push_back(object);
  }

  ordered_json DumpValue(const nrbf::Value& value) {
    if (std::holds_alternative<nrbf::Null>(value)) return nullptr;
    if (const auto* primitive = std::get_if<nrbf::Primitive>(&value)) {
      return std::visit([](const auto& v) { return DumpItem(v); }, *primitive);
    }
    const nrbf::Object* object = std::get<nrbf::Object*>(value);
    // Strings and primitive arrays hold no references, so they are written in place and never
    // queued from here. One that is used in two places is written out twice.
    if (const auto* string = object->As<nrbf::StringObject>()) return string->text;
    if (const auto* array = object->As<nrbf::PrimitiveArray>()) return DumpPrimitives(*array);
    Visit(object);
    return {{"$ref", object->id}};
  }

  static ordered_json DumpShape(const nrbf::ArrayShape& shape) {
    // Indexed by the value of the shape's kind, so the order must match that enum.
    const char* kinds[] = {"Single", "Jagged", "Rectangular", "SingleOffset", "JaggedOffset", "RectangularOffset"};
    ordered_json json = {{"kind", kinds[static_cast<int>(shape.kind)]}, {"lengths", shape.Lengths()}};
    if (!shape.lowerBounds.empty()) json["lowerBounds"] = shape.lowerBounds;
    return json;
  }

  static ordered_json DumpPrimitives(const nrbf::PrimitiveArray& array) {
    ordered_json items = ordered_json::array();
    std::visit(
        [&](const auto& vector) {
          for (const auto& item : vector) {
            using T = typename std::decay_t<decltype(vector)>::value_type;
            // The cast gives DumpItem the vector's value_type even where iterating yields a proxy,
            // as std::vector<bool> can; the proxy type would pick the wrong branch.
            items.push_back(DumpItem(static_cast<const T&>(item)));
          }
        },
        array.items);
    ordered_json json = {{"array", std::string(nrbf::Name(nrbf::TypeOf(array.items)))}};
    // A plain one-dimensional array goes without kind and lengths, since its items already show
    // its length.
    if (!array.shape.IsSingle()) json.update(DumpShape(array.shape));
    json["items"] = std::move(items);
    return json;
  }

  ordered_json DumpObject(const nrbf::Object& object) {
    ordered_json json = {{"id", object.id}};
    if (const auto* classObject = object.As<nrbf::ClassObject>()) {
      const nrbf::ClassLayout& layout = *classObject->layout;
      json["class"] = layout.name;
      json["library"] = layout.IsSystemClass() ? ordered_json(nullptr) : ordered_json(layout.library);
      if (classObject->valueType) json["struct"] = true;
      ordered_json members = ordered_json::object();
      for (std::size_t i = 0; i < layout.members.size(); ++i) {
        // Values and layout members are parallel lists matched by index. DumpValue may queue
        // further objects here, which Run writes later.
        members[layout.members[i].name] = DumpValue(classObject->values[i]);
      }
      json["members"] = std::move(members);
      return json;
    }
    const auto& array = *object.As<nrbf::ObjectArray>();
    json["array"] = array.elementType.Describe();
    json.update(DumpShape(array.shape));
    ordered_json items = ordered_json::array();
    // The first slot not yet accounted for. With 8 slots and items at 2 and 5 the output is 2
    // nulls, the item, 2 nulls, the item, 2 nulls. This relies on the items being in ascending
    // order of index.
    std::int64_t next = 0;
    for (const nrbf::ArrayItem& item : array.items) {
      if (item.index > next) items.push_back({{"nulls", item.index - next}});
      items.push_back(DumpValue(item.value));
      next = item.index + 1;
    }
    if (array.shape.ElementCount() > next) items.push_back({{"nulls", array.shape.ElementCount() - next}});
    json["items"] = std::move(items);
    return json;
  }

  std::deque<const nrbf::Object*> queue_;
  std::unordered_set<const nrbf::Object*> seen_;
};

}  // namespace

ordered_json DumpGraph(const nrbf::Graph& graph) { return Dumper().Run(graph); }
