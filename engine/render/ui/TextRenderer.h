#pragma once
// Turns strings into pictures of their glyphs with SDL_ttf: white glyphs on a
// transparent texture, tinted when drawn. Lines wrap at spaces, and between
// any two CJK characters, to fit a width. A string takes the first font of its
// chain that has every one of its glyphs: the named font (a resource under
// "Fonts/", else DejaVu Sans), then WenQuanYi Micro Hei for Chinese.
#include <memory>
#include <string>
#include <string_view>

#include "engine/sprite/Texture.h"

namespace engine {

struct TextStyle {
  std::string font;          // resource name; empty: the default font
  int pixelSize = 14;
  float wrapWidth = 0;       // pixels; 0 keeps lines as written
  float maxHeight = 0;       // pixels; lines that do not fit whole are left out (0: all)
  float lineSpacing = 1;     // times the font's line height
  float alignX = 0;          // 0 left, 0.5 centre, 1 right, within the widest line
  bool operator==(const TextStyle&) const = default;
};

struct TextBitmap {
  std::shared_ptr<Texture> texture;  // null when nothing is drawn
  int lines = 0;
  std::string fontFile;              // the font that drew it
};

class TextRenderer {
 public:
  static TextRenderer& Instance();

  TextBitmap Render(std::string_view text, const TextStyle& style);
  // The font file a string would be drawn with; empty when no font is there.
  std::string FontFileFor(std::string_view text, std::string_view font);

 private:
  TextRenderer();
  ~TextRenderer();
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
