// brimble-art: paints every picture the game ships from the vector
// definitions in this folder. Usage:
//   brimble-art --levels DIR --out DIR [--avatars N] [--contact-sheets DIR]
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/ArtJobs.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/LevelCatalog.h"
#include "tools/art/LevelPainter.h"
#include "tools/art/NameTable.h"
#include "tools/art/ShippedArt.h"

namespace {

// An empty contactSheets or nameTable path turns that step off, and onlyFirst at 0 means no level
// range was asked for.
struct Options {
  std::filesystem::path levels, out, contactSheets, nameTable;
  int avatars = art::DEFAULT_AVATARS;
  int onlyFirst = 0, onlyLast = 0;  // paint just these levels (while drawing them)
};

// Reads the arguments as flag and value pairs, so a last flag without a value is refused, as is an
// unknown flag. Without arguments the loop never runs and the final test for the two required
// folders fails.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (arg == "--levels")
      options.levels = value;
    else if (arg == "--out")
      options.out = value;
    else if (arg == "--contact-sheets")
      options.contactSheets = value;
    else if (arg == "--name-table")
      options.nameTable = value;
    else if (arg == "--only") {
      // "12-20" gives 12 to 20 and "7" gives 7 to 7. "5-" is refused, since atoi reads the empty
      // rest as 0, which is below 5.
      size_t dash = value.find('-');
      options.onlyFirst = std::atoi(value.c_str());
      options.onlyLast = dash == std::string::npos ? options.onlyFirst : std::atoi(value.c_str() + dash + 1);
      if (options.onlyFirst < 1 || options.onlyLast < options.onlyFirst) return false;
    } else if (arg == "--avatars") {
      // Text that is not a number reads as 0 and fails the range test.
      options.avatars = std::atoi(value.c_str());
      if (options.avatars < 1 || options.avatars > 999) return false;
    } else
      return false;
  }
  return !options.levels.empty() && !options.out.empty();
}

// One sheet of every finished picture, one of every stage of a few levels,
// one of everything else.
std::vector<std::string> WriteContactSheets(const std::filesystem::path& folder, const std::filesystem::path& out,
                                            const std::vector<art::LevelDefinition>& levels,
                                            const std::vector<art::ArtJob>& jobs) {
  std::vector<std::string> finished, stages, others;
  for (const auto& level : levels) {
    const std::string key = art::LevelKey(level.realId);
    finished.push_back("Cat0000/" + key + "/" + key + "_full3");
    // Ids 1, 10, 19 and so on show their stages; with nine levels or fewer, each one does.
    if (level.realId % 9 == 1 || levels.size() <= 9) {
      for (auto picture : art::ALL_LEVEL_PICTURES)
        stages.push_back("Cat0000/" + key + "/" + key + std::string(art::LevelPictureSuffix(picture)));
    }
  }
  for (const auto& job : jobs) {
    // rfind from position 0 can match only at the start, so this tests for the prefix that marks
    // level pictures.
    if (job.path.rfind("Cat0000/", 0) != 0) others.push_back(job.path);
  }
  std::vector<std::string> failures;
  // A sheet that fails is noted and the remaining ones are still tried.
  auto write = [&](const std::vector<std::string>& paths, int cell, int columns, const char* name) {
    if (!art::WriteContactSheet(out, paths, cell, columns, folder / name))
      failures.push_back(std::string(name) + ": not written");
  };
  write(finished, 160, 6, "contact_sheet.png");
  write(stages, 160, 6, "contact_sheet_stages.png");
  write(others, 96, 12, "contact_sheet_ui.png");
  return failures;
}

}  // namespace

// Returns 2 for bad usage, 1 when an input, a picture or a sheet fails, and 0 otherwise.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: brimble-art --levels DIR --out DIR [--avatars N (1..999)] [--name-table FILE] [--only "
                 "REALID[-REALID]] [--contact-sheets DIR]\n";
    return 2;
  }
  std::vector<std::string> errors;
  if (!options.nameTable.empty()) {
    // Every listed bot name needs its picture; paint more when the table grows.
    std::ifstream in(options.nameTable, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An unopened file leaves this stream failed. An empty one does not: inserting no characters
    // marks text as failed, not in.
    if (!in) errors.push_back(options.nameTable.string() + ": cannot be read");
    // The table can only raise the count: 55 names turn 40 avatars into 55, while 30 names leave
    // 40.
    options.avatars = std::max(options.avatars, art::CountBotNames(text.str()));
  }
  const bool some = options.onlyFirst > 0;
  auto levels = art::LoadLevelDefinitions(options.levels, some ? 0 : art::SHIPPED_LEVELS, errors);
  if (some) {
    std::erase_if(
        levels, [&](const auto& level) { return level.realId < options.onlyFirst || level.realId > options.onlyLast; });
  }
  // Name table and level errors are reported together, before anything is painted.
  if (!errors.empty()) {
    for (const auto& error : errors) std::cerr << "brimble-art: " << error << "\n";
    return 1;
  }
  std::vector<art::ArtJob> jobs = art::LevelJobs(levels);
  if (!some) {
    for (auto& job : art::ShippedArtJobs(levels, options.avatars)) jobs.push_back(std::move(job));
  }
  auto failures = art::RunArtJobs(jobs, options.out);
  // Sheets wait until the whole run has succeeded, as they are put together from the pictures in
  // the output folder.
  if (failures.empty() && !options.contactSheets.empty()) {
    for (auto& failure : WriteContactSheets(options.contactSheets, options.out, levels, jobs))
      failures.push_back(failure);
  }
  for (const auto& failure : failures) std::cerr << "brimble-art: " << failure << "\n";
  if (!failures.empty()) return 1;
  std::cout << "brimble-art: " << jobs.size() << " pictures in " << options.out.string() << "\n";
  return 0;
}
