#pragma once
// Text: a string drawn with a named font into the rect. Laying out glyphs is
// the renderer's job; this holds what to draw and how to place it.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  static constexpr int DEFAULT_FONT_SIZE = 14;

  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Font resource name; empty = the renderer's default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  // Above 0 and below fontSize, a text too big for its box shrinks, down to
  // this size, before it wraps (see TextRenderer); 0 keeps fontSize.
  int minFontSize() const { return minFontSize_; }
  void SetMinFontSize(int size) { minFontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow overflow) { horizontalOverflow_ = overflow; }
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

  // Keys: color, raycastTarget, text, font, fontSize, minFontSize, alignment,
  // horizontalOverflow (wrap|overflow), verticalOverflow (truncate|overflow), lineSpacing.
  void Configure(const Properties& properties) override;

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = DEFAULT_FONT_SIZE;
  int minFontSize_ = 0;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1;
};

}  // namespace engine
