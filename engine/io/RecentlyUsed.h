#pragma once
// Keeps the most recently used resources alive within a budget of decoded
// bytes, so that a screen shown again finds its pictures already decoded
// (and, on GL, already uploaded). The least recently used go first; one
// bigger than the whole budget is not kept at all.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace engine {

class RecentlyUsed {
 public:
  explicit RecentlyUsed(std::size_t budget) : budget_(budget) {}

  // Makes `resource` the most recently used, keeping it if it was not yet.
  void Use(std::shared_ptr<void> resource, std::size_t bytes);
  // Evicts at once down to the new budget.
  void SetBudget(std::size_t budget);
  void Clear();

  std::size_t budget() const { return budget_; }
  // The decoded bytes of what is kept.
  std::size_t bytes() const { return bytes_; }
  bool Keeps(const void* resource) const { return places_.contains(resource); }

 private:
  struct Kept {
    std::shared_ptr<void> resource;
    std::size_t bytes;
  };
  void EvictPastBudget();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Kept> order_;  // most recently used first
  std::unordered_map<const void*, std::list<Kept>::iterator> places_;
};

}  // namespace engine
