#include "tools/art/ShippedArt.h"

#include "tools/art/LevelCatalog.h"
#include "tools/art/LevelPainter.h"

namespace art {

std::vector<ArtJob> LevelJobs(const std::vector<LevelDefinition>& levels) {
  std::vector<ArtJob> jobs;
  for (const LevelDefinition& level : levels) {
    const std::string key = LevelKey(level.realId);
    for (LevelPicture picture : ALL_LEVEL_PICTURES) {
      jobs.push_back({"Cat0000/" + key + "/" + key + std::string(LevelPictureSuffix(picture)),
                      [&level, picture] { return PaintLevelPicture(level, picture); }});
    }
  }
  return jobs;
}

std::vector<ArtJob> ShippedArtJobs(int avatars) {
  (void)avatars;
  return {};
}

}  // namespace art
