// Any bytes: the graph reader and the record reader answer with a result or
// an error, never a crash, a hang or an allocation the input cannot justify.
// What the graph reader reads must write out and read back to the same bytes;
// a record read must write out as a stream that reads back to the same record.
// The records follow the .NET test streams (seeds: tests/fixtures/nrbf).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/nrbf/Binding.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;

struct Entity {
  std::string entityName;
  int level = 0;
  std::uint64_t xp = 0;
  static const RecordBinding<Entity>& Binding() {
    static const RecordBinding<Entity> binding(
        "TestData.Entity", {{"entityName", &Entity::entityName}, {"level", &Entity::level}, {"xp", &Entity::xp}});
    return binding;
  }
};

struct EntityList {
  engine::SlotArray<Entity> items;
  int size = 0;
  static const RecordBinding<EntityList>& Binding() {
    static const RecordBinding<EntityList> binding(
        "System.Collections.Generic.List`1[[TestData.Entity, Program, Version=0.0.0.0, Culture=neutral, "
        "PublicKeyToken=null]]",
        {{"_items", &EntityList::items, {4096}}, {"_size", &EntityList::size}});
    return binding;
  }
};

struct Map {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  static const RecordBinding<Map>& Binding() {
    static const RecordBinding<Map> binding("TestData.Map", {{"width", &Map::width}, {"height", &Map::height}});
    return binding;
  }
};

struct GameData {
  std::unique_ptr<Map> map;
  std::unique_ptr<EntityList> entities;
  static const RecordBinding<GameData>& Binding() {
    static const RecordBinding<GameData> binding("TestData.GameData",
                                                 {{"map", &GameData::map}, {"entities", &GameData::entities}});
    return binding;
  }
};

void CheckError(const Error& error, std::size_t size) {
  if (error.message.empty() || (error.offset != Error::NO_OFFSET && error.offset > size)) std::abort();
}

template <class T>
void ReadAsRecord(std::string_view bytes) {
  auto read = ReadRecord<T>(bytes);
  if (!read.ok()) return CheckError(read.error(), bytes.size());
  const std::string once = WriteRecord(*read.value(), "Program");
  auto again = ReadRecord<T>(once);
  if (!again.ok() || WriteRecord(*again.value(), "Program") != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAsRecord<GameData>(bytes);
  ReadAsRecord<Entity>(bytes);
  auto read = Read(bytes);
  if (!read.ok()) {
    CheckError(read.error(), size);
    return 0;
  }
  if (read.value().streamSize > size) std::abort();
  const std::string once = Write(read.value());
  auto again = Read(once);
  if (!again.ok() || Write(again.value()) != once) std::abort();
  return 0;
}
