/*
 * Writes records breadth-first: each write function may queue further objects through Later, and
 * Run takes them from the front until none are left. Ids are given out when an object is referred
 * to, before its record exists.
 */
#include "engine/nrbf/RecordWriter.h"

namespace engine::nrbf {

std::string RecordWriter::Run(const void* root, WriteFn writeRoot) {
  const std::int32_t rootId = out_.NextId();
  out_.Byte(RecordType::SerializedStreamHeader);
  out_.Int32(rootId);
  out_.Int32(-1);
  out_.Int32(1);
  out_.Int32(0);
  writeRoot(*this, root, rootId);
  while (!queue_.empty()) {
    const Queued queued = queue_.front();
    queue_.pop_front();
    queued.write(*this, queued.object, queued.id);
  }
  out_.Byte(RecordType::MessageEnd);
  return out_.Take();
}

void RecordWriter::ClassHead(const BindingBase& binding, std::int32_t id) {
  if (lastLayout_ >= layouts_.size() || layouts_[lastLayout_].binding != &binding) {
    lastLayout_ = 0;
    while (lastLayout_ < layouts_.size() && layouts_[lastLayout_].binding != &binding) ++lastLayout_;
  }
  if (lastLayout_ < layouts_.size()) {
    out_.ClassHead(*layouts_[lastLayout_].layout, id, layouts_[lastLayout_].id);
    return;
  }
  auto layout = std::make_unique<ClassLayout>(binding.MakeLayout(library_));
  out_.ClassHead(*layout, id, 0);
  // The failed search left lastLayout_ at the old size, the index this entry takes, so a next
  // record of the same class matches at once.
  layouts_.push_back({&binding, std::move(layout), id});
}

}  // namespace engine::nrbf
