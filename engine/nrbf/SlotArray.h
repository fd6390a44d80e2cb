#pragma once
// A fixed number of slots, each empty or holding one record, whose storage
// only reaches the last filled slot: a 100,000-slot table of which the first
// fifty are used costs fifty pointers, not 100,000.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Assert.h"

namespace engine {

template <class T>
class SlotArray {
 public:
  SlotArray() = default;
  explicit SlotArray(std::size_t length) : length_(length) {}

  std::size_t Length() const { return length_; }
  // Grows with empty slots or drops the slots from `length` on.
  void Resize(std::size_t length) {
    length_ = length;
    if (slots_.size() > length) slots_.resize(length);
  }

  // nullptr for an empty slot, also for one beyond the end.
  T* Get(std::size_t index) const { return index < slots_.size() ? slots_[index].get() : nullptr; }
  T* operator[](std::size_t index) const { return Get(index); }

  T* Set(std::size_t index, std::unique_ptr<T> record) {
    ENGINE_ASSERT(index < length_, "SlotArray::Set beyond the last slot");
    if (index >= slots_.size()) {
      if (!record) return nullptr;
      slots_.resize(index + 1);
    }
    slots_[index] = std::move(record);
    return slots_[index].get();
  }

  // Every slot from here to Length() is empty.
  std::size_t StoredEnd() const { return slots_.size(); }

 private:
  std::size_t length_ = 0;
  std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace engine
