/*
 * Fills a text element from template properties. The base class reads its keys first, and each
 * later read passes the current member as its fallback, so a missing key keeps the earlier value.
 */
#include "engine/ui/Text.h"

#include "engine/core/Properties.h"
#include "engine/ui/ContentErrors.h"

namespace engine {

void Text::Configure(const Properties& p) {
  Graphic::Configure(p);
  text_ = p.String("text", text_);
  font_ = p.String("font", font_);
  fontSize_ = p.Int("fontSize", fontSize_);
  minFontSize_ = p.Int("minFontSize", minFontSize_);
  alignment_ = TextAnchorProperty(p, "alignment", alignment_);
  // Templates can name only the words in this table, so a new enum value needs an entry here.
  horizontalOverflow_ = EnumProperty(p, "horizontalOverflow",
                                     {{"wrap", HorizontalOverflow::Wrap}, {"overflow", HorizontalOverflow::Overflow}},
                                     horizontalOverflow_);
  verticalOverflow_ = EnumProperty(p, "verticalOverflow",
                                   {{"truncate", VerticalOverflow::Truncate}, {"overflow", VerticalOverflow::Overflow}},
                                   verticalOverflow_);
  lineSpacing_ = p.Float("lineSpacing", lineSpacing_);
}

}  // namespace engine
