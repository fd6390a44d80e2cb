/*
 * Lays out UTF-8 text with SDL_ttf and rasterises it into one RGBA texture. Measuring and
 * rendering share one path: Fit picks a size by calling LayOut, directly or through
 * LargestFitting, and LayOut chooses a font and wraps the text. Rendering then copies the surface
 * of each kept line into a common buffer. The singleton's Fonts object owns the opened fonts, so
 * the font pointers passed around are borrowed and stay valid as long as the singleton does.
 */
#include "engine/render/ui/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

constexpr const char* SYSTEM_DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* SYSTEM_CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr std::array<std::string_view, 3> FONT_EXTENSIONS{".ttf", ".otf", ".ttc"};
// Fit clamps the requested size to this, and the minimum size in turn to the clamped one.
constexpr int MAX_PIXEL_SIZE = 512;
// Glyph coverage does not depend on size.
constexpr int FONT_PROBE_SIZE = 16;

// One code point and its byte length; malformed bytes read as U+FFFD, one byte each.
std::pair<char32_t, int> DecodeUtf8(std::string_view s, std::size_t at) {
  // Plain char may be signed; without the cast, bytes from 0x80 up would go negative and fail the
  // shifts below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(at);
  // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray continuation
  // byte such as 0x80 matches no case and gives 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the string also counts as malformed. Returning length 1 keeps
  // the callers' loops advancing.
  if (length == 0 || at + length > s.size()) return {0xFFFD, 1};
  if (length == 1) return {lead, 1};
  // The mask keeps the lead's payload bits, 0x0F for three bytes. E4 B8 AD goes 0x4, 0x138,
  // 0x4E2D.
  char32_t cp = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  return {cp, length};
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Line widths are measured without trailing spaces, so a space at a wrap point never pushes a word
// to the next line.
std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

// Caches opened fonts and the messages already logged. It closes its fonts on destruction, so no
// caller may close one.
struct TextRenderer::Fonts {
  bool ready = false;
  // Keyed by file and pixel size. A null value records a failed open, so that file is not tried
  // again at that size.
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::set<std::string> reported;

  Fonts() {
    ready = TTF_WasInit() || TTF_Init() == 0;
    if (!ready) LogError(std::string("Text: SDL_ttf does not start (") + TTF_GetError() + "), texts are not drawn");
  }
  ~Fonts() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
  }

  // A size search runs Choose many times for one text; the set keeps the same message from being
  // logged at each step.
  void ReportOnce(const std::string& message) {
    if (reported.insert(message).second) LogError(message);
  }

  // The error_code overload reports a file system failure as false instead of throwing.
  static bool Exists(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
  }

  std::string Shipped(std::string_view name) {
    auto file = Resources::FindFile("Fonts/" + std::string(name), FONT_EXTENSIONS);
    return file ? file->string() : std::string();
  }

  // Lists the files to try in order: the named font, the default, the CJK font. A missing one is
  // reported and left out, so the list can be empty.
  std::vector<std::string> Chain(std::string_view name) {
    std::vector<std::string> chain;
    if (!name.empty()) {
      std::string file = Shipped(name);
      if (file.empty()) {
        ReportOnce("Text: no font \"" + std::string(name) + "\" under Fonts/, using DejaVu Sans");
      } else {
        chain.push_back(file);
      }
    }
    for (auto [shipped, system] :
         {std::pair{"DejaVuSans", SYSTEM_DEFAULT_FONT}, std::pair{"wqy-microhei", SYSTEM_CJK_FONT}}) {
      std::string file = Shipped(shipped);
      // A copy under Fonts/ wins over the system's file.
      if (file.empty() && Exists(system)) file = system;
      if (file.empty()) {
        // Asking for "DejaVuSans" by name finds the same path twice; the search keeps it from
        // being scanned again.
        ReportOnce(std::string("Text: font ") + shipped + " is missing (neither Fonts/ nor " + system + ")");
      } else if (std::find(chain.begin(), chain.end(), file) == chain.end()) {
        chain.push_back(file);
      }
    }
    return chain;
  }

  TTF_Font* Open(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (!font) ReportOnce("Text: cannot open font " + file + " (" + TTF_GetError() + ")");
    open[key] = font;
    return font;
  }

  // The first font with every glyph, else the one missing the fewest.
  std::pair<TTF_Font*, std::string> Choose(std::string_view text, std::string_view name, int size) {
    if (!ready) return {nullptr, {}};
    TTF_Font* best = nullptr;
    std::string bestFile;
    int bestMissing = 0;
    for (const std::string& file : Chain(name)) {
      TTF_Font* font = Open(file, size);
      if (!font) continue;
      int missing = 0;
      for (std::size_t i = 0; i < text.size();) {
        auto [cp, length] = DecodeUtf8(text, i);
        i += length;
        // Control characters such as newline and tab have no glyph to look for, so they do not
        // count against a font.
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) ++missing;
      }
      // The strict comparison lets the earlier font win a tie: with 3, 1 and 1 glyphs missing, the
      // second is taken.
      if (!best || missing < bestMissing) best = font, bestFile = file, bestMissing = missing;
      if (missing == 0) break;
    }
    return {best, bestFile};
  }
};

TextRenderer& TextRenderer::Instance() {
  static TextRenderer renderer;
  return renderer;
}

TextRenderer::TextRenderer() : fonts_(std::make_unique<Fonts>()) {}
// Defined here because destroying the unique_ptr needs the complete Fonts type, which the header
// only declares.
TextRenderer::~TextRenderer() = default;

std::string TextRenderer::FontFileFor(std::string_view text, std::string_view font) {
  return fonts_->Choose(text, font, FONT_PROBE_SIZE).second;
}

namespace {

// Returns 0 for empty text and also when SDL_ttf cannot measure it.
int Width(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Words with their trailing spaces; CJK characters stand alone.
std::vector<std::string> Units(std::string_view paragraph) {
  // "ab  cd中e" gives "ab  ", "cd", "中" and "e". Joined together, the units give back the
  // paragraph, so no character is lost in wrapping.
  std::vector<std::string> units;
  std::string current;
  bool afterSpace = false;
  for (std::size_t i = 0; i < paragraph.size();) {
    auto [cp, length] = DecodeUtf8(paragraph, i);
    std::string_view bytes = paragraph.substr(i, length);
    i += length;
    if (cp == ' ') {
      current += bytes;
      afterSpace = true;
      continue;
    }
    if (BreaksAnywhere(cp) || afterSpace) {
      if (!current.empty()) units.push_back(std::move(current));
      // A moved-from string has unspecified content, so it is cleared before reuse.
      current.clear();
    }
    current += bytes;
    afterSpace = false;
    if (BreaksAnywhere(cp)) {
      units.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) units.push_back(std::move(current));
  return units;
}

// Splits a unit wider than the line into pieces that fit, one character at least.
std::vector<std::string> SplitToWidth(TTF_Font* font, const std::string& unit, float width) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < unit.size();) {
    int length = DecodeUtf8(unit, i).second;
    std::string next = piece + unit.substr(i, length);
    // The empty check lets a piece take its first character even when that alone is too wide;
    // otherwise empty pieces would be emitted.
    if (!piece.empty() && Width(font, TrimEnd(next)) > width) {
      pieces.push_back(piece);
      next = unit.substr(i, length);
    }
    piece = std::move(next);
    i += length;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// `brokeWord` is set when a word wider than the line had to be split.
std::vector<std::string> WrapLines(TTF_Font* font, std::string_view text, float width, bool& brokeWord) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <=, a newline at the end yields a last empty line: "a\n" gives "a" and "". Empty text
  // gives one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    if (width <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      for (const std::string& unit : Units(paragraph)) {
        std::string candidate = line + unit;
        // An empty line accepts any unit; the width check further down then splits it if it is too
        // wide.
        if (line.empty() || Width(font, TrimEnd(candidate)) <= width) {
          line = std::move(candidate);
        } else {
          lines.push_back(TrimEnd(std::move(line)));
          line = unit;
        }
        // A single character wider than the line also sets brokeWord, although it cannot be split.
        if (Width(font, TrimEnd(line)) > width) {
          brokeWord = true;
          auto pieces = SplitToWidth(font, line, width);
          for (std::size_t k = 0; k + 1 < pieces.size(); ++k) lines.push_back(TrimEnd(pieces[k]));
          // The last piece stays open so that the following words can join it. There is at least
          // one piece, since only a line with content can measure wider than the limit.
          line = pieces.back();
        }
      }
      lines.push_back(TrimEnd(std::move(line)));
    }
    start = end + 1;
  }
  return lines;
}

// Pixels from the top of the first line to the bottom of the last.
int LinesHeight(std::size_t lines, TTF_Font* font, const TextStyle& style) {
  // The count is unsigned, so lines - 1 would wrap around at zero.
  if (lines == 0) return 0;
  float advance = TTF_FontLineSkip(font) * style.lineSpacing;
  // The last line counts with its full font height, not its advance: 3 lines with advance 20 and
  // height 18 take 2 * 20 + 18 = 58.
  return static_cast<int>(std::ceil((lines - 1) * advance)) + TTF_FontHeight(font);
}

// Lines are left out from the bottom when they do not fit whole.
bool LinesFitHeight(std::size_t lines, TTF_Font* font, const TextStyle& style) {
  // A maxHeight of 0 or less means no limit. The half pixel absorbs rounding in the scaled box.
  return style.maxHeight <= 0 || LinesHeight(lines, font, style) <= style.maxHeight + 0.5f;
}

}  // namespace

struct TextRenderer::Attempt {
  TTF_Font* font = nullptr;
  TextLayout layout;
  bool fits = false;
};

TextRenderer::Attempt TextRenderer::LayOut(std::string_view text, const TextStyle& style, int size, bool wrap) {
  Attempt attempt;
  auto [font, file] = fonts_->Choose(text, style.font, size);
  // Without a font, fits stays false and font null; Fit passes that on, and Render then returns no
  // texture.
  if (!font) return attempt;
  attempt.font = font;
  TextLayout& layout = attempt.layout;
  layout.pixelSize = size;
  layout.fontFile = file;
  bool brokeWord = false;
  layout.lines = WrapLines(font, text, wrap ? style.wrapWidth : 0, brokeWord);
  for (const std::string& line : layout.lines) layout.width = std::max(layout.width, Width(font, line));
  // The width is checked even when wrapping is off. That is how an unwrapped text too wide for its
  // box is rejected and Fit moves on to wrapping.
  attempt.fits = !brokeWord && (style.wrapWidth <= 0 || layout.width <= style.wrapWidth + 0.5f) &&
                 LinesFitHeight(layout.lines.size(), font, style);
  layout.complete = !brokeWord;
  return attempt;
}

std::optional<TextRenderer::Attempt> TextRenderer::LargestFitting(std::string_view text, const TextStyle& style,
                                                                  int smallest, int largest, bool wrap) {
  // Trying the largest size first settles a text that needs no shrinking with one layout.
  Attempt best = LayOut(text, style, largest, wrap);
  if (best.fits) return best;
  Attempt small = LayOut(text, style, smallest, wrap);
  if (!small.fits) return std::nullopt;
  // Text grows with its size, so the sizes that fit run from the smallest up.
  int fits = smallest, fails = largest;
  best = std::move(small);
  // Throughout the loop the text fits at `fits` and not at `fails`. From 10 and 20 with a true
  // limit of 13, it tries 15, 12, 13 and 14 and ends with 13.
  while (fails - fits > 1) {
    int middle = fits + (fails - fits) / 2;
    Attempt attempt = LayOut(text, style, middle, wrap);
    if (attempt.fits) {
      fits = middle;
      best = std::move(attempt);
    } else {
      fails = middle;
    }
  }
  return best;
}

TextRenderer::Attempt TextRenderer::Fit(std::string_view text, const TextStyle& style) {
  int largest = std::min(style.pixelSize, MAX_PIXEL_SIZE);
  // With no minimum, or one at or above the size, both bounds are equal and the searches are
  // skipped.
  int smallest = style.minPixelSize > 0 ? std::min(style.minPixelSize, largest) : largest;
  std::optional<Attempt> fitted;
  if (smallest < largest) {
    fitted = LargestFitting(text, style, smallest, largest, /*wrap=*/false);
    if (!fitted) fitted = LargestFitting(text, style, smallest, largest, /*wrap=*/true);
  }
  // Reached without a fitted layout when shrinking is off or even the smallest size fails; lines
  // that are too many are then cut below.
  Attempt attempt = fitted ? std::move(*fitted) : LayOut(text, style, smallest, /*wrap=*/true);
  if (!attempt.font) return attempt;
  TextLayout& layout = attempt.layout;
  std::size_t kept = 0;
  while (kept < layout.lines.size() && LinesFitHeight(kept + 1, attempt.font, style)) ++kept;
  if (kept < layout.lines.size()) layout.complete = false;
  layout.lines.resize(kept);
  // Measured again because the widest line may be among those cut.
  layout.width = 0;
  for (const std::string& line : layout.lines) layout.width = std::max(layout.width, Width(attempt.font, line));
  layout.height = LinesHeight(kept, attempt.font, style);
  return attempt;
}

TextLayout TextRenderer::Measure(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.pixelSize <= 0) return {};
  return Fit(text, style).layout;
}

TextBitmap TextRenderer::Render(std::string_view text, const TextStyle& style) {
  TextBitmap result;
  if (text.empty() || style.pixelSize <= 0) return result;
  Attempt attempt = Fit(text, style);
  TTF_Font* font = attempt.font;
  if (!font) return result;
  result.fontFile = attempt.layout.fontFile;
  result.pixelSize = attempt.layout.pixelSize;
  const std::vector<std::string>& lines = attempt.layout.lines;
  // When the height leaves room for no line, the font and size are still reported but the texture
  // stays null.
  if (lines.empty()) return result;
  float advance = TTF_FontLineSkip(font) * style.lineSpacing;

  std::vector<SDL_Surface*> surfaces;
  // Starting at 1 keeps the texture at least one pixel wide when every line is empty.
  int width = 1;
  for (const std::string& line : lines) {
    SDL_Surface* surface = nullptr;
    // An empty line keeps a null surface in the list, so the index of each later line still gives
    // its vertical position.
    if (!line.empty()) {
      if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        // RGBA32 is R, G, B, A in memory order on any endianness, which is what the raw row copy
        // below relies on.
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
      }
    }
    if (surface) width = std::max(width, surface->w);
    surfaces.push_back(surface);
  }
  int total = attempt.layout.height;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * total * 4, 0);
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    SDL_Surface* surface = surfaces[i];
    if (!surface) continue;
    // The slack is shared out by alignX: a 60 pixel line in a width of 100 starts at 20 when
    // centred.
    int left = static_cast<int>(std::round((width - surface->w) * style.alignX));
    int top = static_cast<int>(std::round(i * advance));
    // The bound on total keeps a surface that reaches below the computed height from writing
    // outside the buffer.
    for (int y = 0; y < surface->h && top + y < total; ++y) {
      // Texture rows run bottom-up.
      std::uint8_t* row = &rgba[(static_cast<std::size_t>(total - 1 - (top + y)) * width + left) * 4];
      // Copied row by row because the surface's pitch may be larger than its width times four.
      std::memcpy(row, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                  static_cast<std::size_t>(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
  }
  result.texture = std::make_shared<Texture>("text", width, total, std::move(rgba));
  result.lines = static_cast<int>(lines.size());
  return result;
}

}  // namespace engine
