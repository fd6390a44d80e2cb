/*
 * Describes the menu cat in the level text format and paints it with the level painter, as an
 * outline and a mask. Both jobs share one definition, parsed when first needed, so the two
 * pictures line up.
 */
#include "tools/art/MainMenuArt.h"

#include <memory>
#include <string>

#include "engine/base/Assert.h"
#include "tools/art/LevelPainter.h"

namespace art {

namespace {

// In the level format: the liquid area is the cat's head, ears and body.
constexpr const char* BIG_CAT = R"(level 1000 "Big cat"
body sky
shape circle 256 178 112
shape path "M 156 128 C 150 92 154 58 166 34 C 198 50 226 72 242 92 Z" mirror
shape ellipse 256 372 142 96
part path "M 388 424 C 468 414 488 334 452 284 C 442 270 424 278 430 292 C 458 344 438 392 384 396 Z" fill=orange
detail ellipse 208 172 15 22 fill=dark mirror
detail circle 213 162 6 fill=white mirror
detail path "M 242 214 L 270 214 L 256 228 Z" fill=pink width=4
detail path "M 256 228 C 252 246 230 252 218 240" width=5
detail path "M 256 228 C 260 246 282 252 294 240" width=5
detail path "M 112 206 L 180 214" width=5 mirror
detail path "M 116 240 L 182 232" width=5 mirror
detail path "M 212 466 C 210 432 214 404 222 384" width=5 mirror
)";

const LevelDefinition& BigCat() {
  // Parsed once, by the first caller; the language makes concurrent first callers wait. A mistake
  // in the text above stops at the assertion with the parser's first message.
  static const LevelDefinition definition = [] {
    std::vector<std::string> errors;
    auto parsed = ParseLevelDefinition(BIG_CAT, "MainMenuArt.cpp", errors);
    ENGINE_ASSERT(parsed, errors.empty() ? "the big cat does not parse" : errors.front().c_str());
    return *parsed;
  }();
  return definition;
}

// Captures the picture kind by value, so the job outlives this call.
ArtJob BigCatJob(const char* name, LevelPicture picture) {
  return {std::string("MainMenu/") + name, [picture] { return PaintLevelPicture(BigCat(), picture); }, nullptr};
}

}  // namespace

std::vector<ArtJob> MainMenuArtJobs() {
  std::vector<ArtJob> jobs{BigCatJob("big_cat", LevelPicture::Outline), BigCatJob("big_cat_mask", LevelPicture::Shape)};
  // Index 1 is the mask in the list above; keep the two in step when adding jobs.
  jobs[1].check = [](Canvas& mask) { return CheckShapePicture(BigCat(), mask); };
  return jobs;
}

}  // namespace art
