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

inline constexpr std::array<LevelPicture, 6> ALL_LEVEL_PICTURES{LevelPicture::Outline, LevelPicture::Shape,
                                                                LevelPicture::Shadow,  LevelPicture::Full1,
                                                                LevelPicture::Full2,   LevelPicture::Full3};

// "_outline", "_shape", "_shadow", "_full1".. "_full3".
std::string_view LevelPictureSuffix(LevelPicture picture);

// Every picture is 512 x 512 except the shape, which is cropped to the liquid
// area: the game measures the fill against the shape's height and centres the
// shape on the other pictures, so the area must be centred in them too.
std::unique_ptr<Canvas> PaintLevelPicture(const LevelDefinition& level, LevelPicture picture);

// Moves the whole drawing so the liquid area's bounding box is centred in the
// picture, which is what lets the cropped shape register with the others.
void CentreOnLiquidArea(LevelDefinition& level);

// Content problems that would break the game, each naming the definition:
// a shape picture whose liquid area is not one closed region (it becomes the
// physics collider), and a three-star picture (the collider after an
// overflow) in pieces or too close to the edge for its shadow.
std::vector<std::string> CheckShapePicture(const LevelDefinition& level, Canvas& shape);
std::vector<std::string> CheckFinishedPicture(const LevelDefinition& level, Canvas& full3);

}  // namespace art
