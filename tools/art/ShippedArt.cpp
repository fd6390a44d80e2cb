/*
 * Collects the pictures to generate as flat lists of jobs; nothing is painted until a job's
 * function is called. LevelJobs covers the pictures of the levels and attaches checks to two kinds
 * of them, while ShippedArtJobs joins the lists of the other picture sets. The lists are separate,
 * so a caller that wants everything needs both.
 */
#include "tools/art/ShippedArt.h"

#include "tools/art/Avatars.h"
#include "tools/art/CategoryIcons.h"
#include "tools/art/FailureArt.h"
#include "tools/art/Faucets.h"
#include "tools/art/LeaderboardArt.h"
#include "tools/art/LevelCatalog.h"
#include "tools/art/LevelPainter.h"
#include "tools/art/Liquids.h"
#include "tools/art/MainMenuArt.h"
#include "tools/art/PvPArt.h"
#include "tools/art/ResultArt.h"
#include "tools/art/SplashArt.h"
#include "tools/art/UiSprites.h"

namespace art {

std::vector<ArtJob> LevelJobs(const std::vector<LevelDefinition>& levels) {
  std::vector<ArtJob> jobs;
  for (const LevelDefinition& level : levels) {
    const std::string key = LevelKey(level.realId);
    for (LevelPicture picture : ALL_LEVEL_PICTURES) {
      // The job refers to an element of `levels`, so that vector must outlive the jobs and must
      // not reallocate meanwhile; `picture` is copied because it changes with the loop.
      ArtJob job{"Cat0000/" + key + "/" + key + std::string(LevelPictureSuffix(picture)),
                 [&level, picture] { return PaintLevelPicture(level, picture); }, nullptr};
      if (picture == LevelPicture::Shape) {
        job.check = [&level](Canvas& canvas) { return CheckShapePicture(level, canvas); };
      } else if (picture == LevelPicture::Full3) {
        job.check = [&level](Canvas& canvas) { return CheckFinishedPicture(level, canvas); };
      }
      jobs.push_back(std::move(job));
    }
  }
  return jobs;
}

std::vector<ArtJob> ShippedArtJobs(const std::vector<LevelDefinition>& levels, int avatars) {
  std::vector<ArtJob> jobs = CategoryIconJobs(levels, CATEGORY_ICONS);
  auto append = [&jobs](std::vector<ArtJob> more) {
    for (auto& job : more) jobs.push_back(std::move(job));
  };
  append(AvatarJobs(avatars));
  append(FaucetJobs(HAND_SKINS));
  append(LiquidJobs());
  append(UiWidgetJobs());
  append(UiIconJobs());
  append(MainMenuArtJobs());
  append(SplashArtJobs());
  append(ResultArtJobs());
  append(FailureArtJobs());
  append(LeaderboardArtJobs());
  append(PvPArtJobs());
  return jobs;
}

}  // namespace art
