#pragma once
// A fixed number of slots, each empty or holding one record, whose storage
// only reaches the last filled slot: a 100,000-slot table of which the first
// fifty are used costs fifty pointers, not 100,000. Records live in blocks of
// their own kind, so a thousand of them are a few allocations, not a thousand.
#include <cstddef>
#include <deque>
#include <utility>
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
  T* Get(std::size_t index) const { return index < slots_.size() ? slots_[index] : nullptr; }
  T* operator[](std::size_t index) const { return Get(index); }

  // A new record in the slot, made from `args`.
  template <class... Args>
  T& Emplace(std::size_t index, Args&&... args) {
    ENGINE_ASSERT(index < length_, "SlotArray::Emplace beyond the last slot");
    if (index == slots_.size()) {
      slots_.push_back(nullptr);  // the usual case, slots filled in order
    } else if (index > slots_.size()) {
      slots_.resize(index + 1);
    }
    slots_[index] = &records_.emplace_back(std::forward<Args>(args)...);
    return *slots_[index];
  }

  // Every slot from here to Length() is empty.
  std::size_t StoredEnd() const { return slots_.size(); }

 private:
  std::size_t length_ = 0;
  std::vector<T*> slots_;
  // Moving a deque keeps its elements where they are, so the slots stay valid.
  std::deque<T> records_;
};

}  // namespace engine
