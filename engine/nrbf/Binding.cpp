/*
 * Fills a bound std::string field from a string object in the stream and rejects any other value.
 */
#include "engine/nrbf/Binding.h"

namespace engine::nrbf::detail {

bool ReadString(RecordReader& reader, const ValueHead& value, const Sink& sink, int depth) {
  if (value.kind != ValueHead::Kind::Object) return reader.Fail(reader.Found(value) + " where a string is expected");
  ObjectHead head;
  if (!reader.ReadHead(value.type, depth, true, head)) return false;
  if (!head.IsString()) return reader.Fail(RecordReader::Found(head) + " where a string is expected");
  // The length is charged before the copy, so a refused string leaves the field unchanged.
  if (!reader.Spend(head.text.size())) return false;
  static_cast<std::string*>(sink.target)->assign(head.text);
  return true;
}

}  // namespace engine::nrbf::detail
