/*
 * Pairs a list in order of use with a map from address to list position, so finding, promoting and
 * evicting a resource need no search through the list.
 */
#include "engine/io/RecentlyUsed.h"

#include <utility>

namespace engine {

void RecentlyUsed::Use(std::shared_ptr<void> resource, std::size_t bytes) {
  if (auto place = places_.find(resource.get()); place != places_.end()) {
    // Splicing moves the node without copying, so the iterator stored in places_ stays valid.
    order_.splice(order_.begin(), order_, place->second);
    return;
  }
  // Taken first, as the move on the next line empties resource.
  const void* address = resource.get();
  order_.push_front({std::move(resource), bytes});
  places_[address] = order_.begin();
  bytes_ += bytes;
  EvictPastBudget();
}

void RecentlyUsed::SetBudget(std::size_t budget) {
  budget_ = budget;
  EvictPastBudget();
}

void RecentlyUsed::Clear() {
  places_.clear();
  order_.clear();
  bytes_ = 0;
}

void RecentlyUsed::EvictPastBudget() {
  while (bytes_ > budget_ && !order_.empty()) {
    bytes_ -= order_.back().bytes;
    places_.erase(order_.back().resource.get());
    order_.pop_back();
  }
}

}  // namespace engine
