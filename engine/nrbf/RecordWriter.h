#pragma once
// Writes bound records straight into a stream, in the order and with the ids
// .NET's BinaryFormatter gives them: the root, then every referenced object
// as a record of its own in breadth-first order. The bindings walk their
// records; this keeps the queue of objects still to write and the layouts
// already written.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/BindingBase.h"
#include "engine/nrbf/Encoder.h"

namespace engine::nrbf {

class RecordWriter {
 public:
  // Writes the object's record (a class or an array) under the id.
  using WriteFn = void (*)(RecordWriter& writer, const void* object, std::int32_t id);

  explicit RecordWriter(std::string library) : library_(std::move(library)) {}

  const std::string& Library() const { return library_; }
  Encoder& Out() { return out_; }

  // The whole stream of the root object.
  std::string Run(const void* root, WriteFn writeRoot);
  // The head of a bound class's record; the first one carries the layout.
  void ClassHead(const BindingBase& binding, std::int32_t id);
  // A reference to the object, whose record follows those queued before it.
  void Later(WriteFn write, const void* object) {
    const std::int32_t id = out_.NextId();
    queue_.push_back({write, object, id});
    out_.Reference(id);
  }

 private:
  struct Queued {
    WriteFn write;
    const void* object;
    std::int32_t id;
  };
  struct WrittenLayout {
    const BindingBase* binding;
    std::unique_ptr<ClassLayout> layout;
    std::int32_t id;
  };

  const std::string library_;
  Encoder out_;
  // Objects referred to and not yet written, oldest first. Written ones leave
  // it, so it holds about one level of the record tree at a time.
  std::deque<Queued> queue_;
  std::vector<WrittenLayout> layouts_;
  std::size_t lastLayout_ = 0;  // index in layouts_ of the one used last
};

}  // namespace engine::nrbf
