#pragma once
// Paints the six registered pictures of a level from its definition.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/LevelDefinition.h"

namespace art {

enum class LevelPicture { Outline, Shape, Shadow, Full1, Full2, Full3 };

inline constexpr std::array<LevelPicture, 6> ALL_LEVEL_PICTURES{
    LevelPicture::Outline, LevelPicture::Shape, LevelPicture::Shadow,
    LevelPicture::Full1,   LevelPicture::Full2, LevelPicture::Full3};

// "_outline", "_shape", "_shadow", "_full1".. "_full3".
std::string_view LevelPictureSuffix(LevelPicture picture);

std::unique_ptr<Canvas> PaintLevelPicture(const LevelDefinition& level, LevelPicture picture);

// Content problems that would break the game: a liquid area that is not one
// closed region, a finished picture in pieces, or art too close to the edge
// for its shadow. Each message names the definition.
std::vector<std::string> CheckLevelPictures(const LevelDefinition& level);

}  // namespace art
