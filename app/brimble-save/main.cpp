// brimble-save: looks into save files.
//   dump FILE    any MS-NRBF stream as JSON
//   check FILE   whether it loads as the player record or the PvP leaderboard,
//                and why not (exit code 0 / 1)
#include <CLI/CLI.hpp>
#include <iostream>

#include "Dump.h"
#include "engine/io/Files.h"
#include "engine/nrbf/Binding.h"
#include "engine/nrbf/Reader.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"

namespace {

namespace nrbf = engine::nrbf;

// A file's bytes and the stream they hold.
struct Stream {
  // Kept beside the graph because ReadRecord decodes a record from the raw bytes, not from the
  // parsed graph.
  std::string bytes;
  nrbf::Graph graph;
};

// Prints the reason on stderr and returns nothing when the file cannot be read or parsed, so
// callers just return 1.
std::optional<Stream> ReadStream(const std::string& file) {
  std::optional<std::string> bytes = engine::ReadWholeFile(file);
  if (!bytes) {
    std::cerr << file << ": cannot be read\n";
    return std::nullopt;
  }
  auto graph = nrbf::Read(*bytes);
  if (!graph) {
    std::cerr << file << ": no NRBF stream: " << graph.error().ToString() << "\n";
    return std::nullopt;
  }
  // Trailing bytes are reported but are no failure: a 120-byte file whose stream ends at 100 gives
  // a note about 20 bytes.
  if (graph.value().streamSize < bytes->size()) {
    std::cerr << file << ": " << bytes->size() - graph.value().streamSize << " bytes after the stream's end ignored\n";
  }
  return Stream{std::move(*bytes), std::move(graph.value())};
}

// T must offer Binding() with a ClassName() and be readable by ReadRecord. The verdict goes to
// stdout either way; only the exit code and the reason differ.
template <class T>
int Check(const std::string& file, const Stream& stream) {
  auto record = nrbf::ReadRecord<T>(stream.bytes);
  if (!record) {
    std::cout << file << ": does not load as " << T::Binding().ClassName() << ": " << record.error().ToString() << "\n";
    return 1;
  }
  std::cout << file << ": loads as " << T::Binding().ClassName() << " (" << stream.graph.streamSize << " bytes)\n";
  return 0;
}

int Dump(const std::string& file) {
  auto stream = ReadStream(file);
  if (!stream) return 1;
  // Strings in a save may hold invalid UTF-8, on which dump would throw by default; the replace
  // handler writes a replacement character instead.
  std::cout << DumpGraph(stream->graph).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return 0;
}

int CheckFile(const std::string& file, const std::string& as) {
  auto stream = ReadStream(file);
  if (!stream) return 1;
  // Null when the root is something other than a class object, for example an array; the uses
  // below test for that.
  const auto* root = stream->graph.root->As<nrbf::ClassObject>();
  std::string kind = as;
  // A name given with --as wins over the root's class, so a stream can be tried as a record its
  // root does not name. Without either, kind stays empty and the final message is reached.
  if (kind.empty()) kind = root ? root->layout->name : "";
  if (kind == UserData::Binding().ClassName()) return Check<UserData>(file, *stream);
  if (kind == LBPvPListInfo::Binding().ClassName()) return Check<LBPvPListInfo>(file, *stream);
  std::cout << file << ": the root is " << (root ? "class " + root->layout->name : std::string("no class object"))
            << ", neither UserData nor LBPvPListInfo\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Dumps and checks save files (MS-NRBF streams)"};
  app.require_subcommand(1);
  std::string file, as;
  auto* dump = app.add_subcommand("dump", "print the stream as JSON");
  dump->add_option("file", file, "the file")->required()->check(CLI::ExistingFile);
  auto* check = app.add_subcommand("check", "say whether the file loads as a UserData or LBPvPListInfo record");
  check->add_option("file", file, "the file")->required()->check(CLI::ExistingFile);
  check->add_option("--as", as, "the record to load it as (default: the root's class)")
      ->check(CLI::IsMember({"UserData", "LBPvPListInfo"}));
  CLI11_PARSE(app, argc, argv);
  return dump->parsed() ? Dump(file) : CheckFile(file, as);
}
