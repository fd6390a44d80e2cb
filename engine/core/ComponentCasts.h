#pragma once
// Where each class or interface a component is asked to be sits inside it.
// The answer depends only on the component's own (most derived) class, so a
// class asks dynamic_cast once per type and keeps the byte offset of that
// part, or that it has none: lookups on a frame's path are an array read.
// Components live on the main thread, so the tables take no lock.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine::detail {

class ComponentCasts {
 public:
  static constexpr std::ptrdiff_t UNKNOWN = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t ABSENT = PTRDIFF_MAX;

  // The table of one class, kept for the whole process.
  static ComponentCasts& Of(const std::type_info& type);

  std::ptrdiff_t OffsetOf(int target) const {
    const auto index = static_cast<std::size_t>(target);
    return index < offsets_.size() ? offsets_[index] : UNKNOWN;
  }
  void Learn(int target, std::ptrdiff_t offset);

 private:
  std::vector<std::ptrdiff_t> offsets_;
};

// A small number for each type components are asked to be, in order of first use.
int NewCastTarget();
template <class T>
int CastTarget() {
  static const int target = NewCastTarget();
  return target;
}

}  // namespace engine::detail
