#pragma once
// Turns strings into pictures of their glyphs with SDL_ttf: white glyphs on a
// transparent texture, tinted when drawn. Lines wrap at spaces, and between
// any two CJK characters, to fit a width. A string takes the first font of its
// chain that has every one of its glyphs: the named font (a resource under
// "Fonts/", else DejaVu Sans), then WenQuanYi Micro Hei for Chinese.
//
// With a minimum size below the size, a text that does not fit its box
// shrinks: first the largest size at which its lines fit as written, else the
// largest at which they fit wrapped without breaking a word, else the minimum
// size wrapped, broken and cut to the height.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite/Texture.h"

namespace engine {

struct TextStyle {
  std::string font;  // resource name; empty: the default font
  int pixelSize = 14;
  int minPixelSize = 0;   // shrinks down to this size to fit (0: never shrinks)
  float wrapWidth = 0;    // pixels; 0 keeps lines as written
  float maxHeight = 0;    // pixels; lines that do not fit whole are left out (0: all)
  float lineSpacing = 1;  // times the font's line height
  float alignX = 0;       // 0 left, 0.5 centre, 1 right, within the widest line
  bool operator==(const TextStyle&) const = default;
};

// Where a text's glyphs go, before any is drawn.
struct TextLayout {
  int pixelSize = 0;               // the size it is drawn at
  std::vector<std::string> lines;  // as drawn: wrapped, and cut to the height
  int width = 0;                   // pixels of the widest line
  int height = 0;                  // pixels of all its lines
  bool complete = true;            // no line left out, no word broken
  std::string fontFile;            // empty when no font is there
};

struct TextBitmap {
  std::shared_ptr<Texture> texture;  // null when nothing is drawn
  int lines = 0;
  std::string fontFile;  // the font that drew it
  int pixelSize = 0;     // the size it was drawn at
};

class TextRenderer {
 public:
  static TextRenderer& Instance();

  TextLayout Measure(std::string_view text, const TextStyle& style);
  TextBitmap Render(std::string_view text, const TextStyle& style);
  // The font file a string would be drawn with; empty when no font is there.
  std::string FontFileFor(std::string_view text, std::string_view font);

 private:
  TextRenderer();
  ~TextRenderer();
  struct Fonts;
  struct Attempt;
  // The lines of `text` at one size, and whether they fit the box whole.
  Attempt LayOut(std::string_view text, const TextStyle& style, int size, bool wrap);
  // The largest size from `smallest` to `largest` at which the text fits.
  std::optional<Attempt> LargestFitting(std::string_view text, const TextStyle& style, int smallest, int largest,
                                        bool wrap);
  Attempt Fit(std::string_view text, const TextStyle& style);
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
