/*
 * Turns the text of one level definition into a LevelDefinition, line by line.
 * ParseLevelDefinition splits a line with Tokenize, handles `level` and `body` itself and passes
 * the other known keywords to a LineParser, which builds the geometry first and then applies the
 * options to it. Problems are added to the caller's list with source and line, and most of them
 * let the next line go on, so one pass can report several. A single problem is enough to withhold
 * the whole level.
 */
#include "tools/art/LevelDefinition.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace art {

namespace {

// `quoted` records that the text stood in quotes, which are stripped. Path data and the level name
// must have it, and a quoted token is never read as a number of a primitive.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits at white space and appends to `tokens`. A quote opens quoted text only at the start of a
// token, and there is no escape for a quote inside it.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "unterminated quoted text";
        return false;
      }
      tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    tokens.push_back({std::string(line.substr(i, end - i)), false});
    i = end;
  }
  return true;
}

// The whole text must be a finite number: "12px" fails because parsing stops before the end, and
// inf by the last test. `value` may be written even on failure, so go by the result.
bool ToNumber(const std::string& text, double& value) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// A role added here needs an entry in kOptions too, because kOptions.at(role) throws for a missing
// one.
const std::map<std::string_view, ElementRole> kRoles{{"shape", ElementRole::Shape},
                                                     {"cut", ElementRole::Cut},
                                                     {"part", ElementRole::Part},
                                                     {"detail", ElementRole::Detail},
                                                     {"deco", ElementRole::Deco}};

// Options each role accepts; "mirror", "rot" and "r" are geometry options.
const std::map<ElementRole, std::set<std::string_view>> kOptions{
    {ElementRole::Shape, {"mirror", "rot", "r"}},
    {ElementRole::Cut, {"mirror", "rot", "r"}},
    {ElementRole::Part, {"mirror", "rot", "r", "fill", "fill2", "layer", "width"}},
    {ElementRole::Detail, {"mirror", "rot", "r", "fill", "width"}},
    {ElementRole::Deco, {"mirror", "rot", "r", "fill", "fill2", "star", "clip", "width"}}};

// Works on one line and keeps references to the source name and the error list, so both must
// outlive it. Its methods report a problem through Fail before they return false; callers need not
// add a message.
class LineParser {
 public:
  LineParser(const std::string& source, int line, std::vector<std::string>& errors)
      : source(source), line(line), errors(errors) {}

  void Fail(const std::string& what) { errors.push_back(source + ":" + std::to_string(line) + ": " + what); }

  // role primitive numbers... options...; false after reporting a problem.
  bool ParseElement(const std::vector<Token>& tokens, ElementRole role, std::vector<Element>& out) {
    if (tokens.size() < 2) {
      Fail("'" + tokens[0].text + "' needs a primitive (circle, ellipse, rect, poly, path)");
      return false;
    }
    Element element;
    element.role = role;
    element.line = line;
    // Deco elements start at star 2 and the other roles at 1; a star option can replace the value
    // for deco only.
    element.star = role == ElementRole::Deco ? 2 : 1;
    const std::string& kind = tokens[1].text;
    size_t next = 2;
    std::vector<double> numbers;
    if (kind == "path") {
      if (tokens.size() < 3 || !tokens[2].quoted) {
        Fail("path needs its data in double quotes");
        return false;
      }
      Path path;
      std::string error;
      if (!ParsePathData(tokens[2].text, path, error)) {
        Fail("bad path data: " + error);
        return false;
      }
      element.geometry = std::move(path);
      next = 3;
    } else {
      // Numbers end at a quoted token, at one with '=' or at a bare option name of this role. In
      // "cut circle 128 60 20 mirror" the numbers are 128, 60 and 20.
      while (next < tokens.size() && !tokens[next].quoted && tokens[next].text.find('=') == std::string::npos &&
             kOptions.at(role).count(tokens[next].text) == 0) {
        double value;
        if (!ToNumber(tokens[next].text, value)) {
          Fail("'" + tokens[next].text + "' is not a number");
          return false;
        }
        numbers.push_back(value);
        ++next;
      }
      if (!MakePrimitive(kind, numbers, element.geometry)) return false;
    }
    bool mirror = false;
    // Options come after the geometry is built because r writes into the finished Rect. `mirror`
    // is just noted here, so options written after it still reach both copies.
    for (; next < tokens.size(); ++next) {
      if (!ApplyOption(tokens[next].text, role, element, mirror)) return false;
    }
    // Details are exempt and may be open lines.
    if (role != ElementRole::Detail && !IsClosed(element.geometry)) {
      Fail("a filled " + tokens[0].text + " must be closed: end every subpath with Z");
      return false;
    }
    if ((role == ElementRole::Part || role == ElementRole::Deco) && !element.fill) {
      Fail(tokens[0].text + " needs fill=<colour>");
      return false;
    }
    out.push_back(element);
    // The mirrored twin follows the original as an element of its own. Mirroring reverses the
    // sense of a turn, so rot=30 becomes -30 about the mirrored pivot.
    if (mirror) {
      element.geometry = Mirrored(element.geometry, LEVEL_PICTURE_SIZE / 2.0);
      element.rotation = -element.rotation;
      out.push_back(std::move(element));
    }
    return true;
  }

 private:
  // Checks the count of numbers before indexing into them, then the sizes. A rect starts with
  // sharp corners; its radius comes later from the r option.
  bool MakePrimitive(const std::string& kind, const std::vector<double>& n, Geometry& geometry) {
    auto expect = [&](size_t count) {
      if (n.size() == count) return true;
      Fail(kind + " takes " + std::to_string(count) + " numbers, got " + std::to_string(n.size()));
      return false;
    };
    if (kind == "circle") {
      if (!expect(3)) return false;
      geometry = Circle{{n[0], n[1]}, n[2]};
    } else if (kind == "ellipse") {
      if (!expect(4)) return false;
      geometry = Ellipse{{n[0], n[1]}, n[2], n[3]};
    } else if (kind == "rect") {
      if (!expect(4)) return false;
      geometry = Rect{n[0], n[1], n[2], n[3], 0};
    } else if (kind == "poly") {
      // Three corners take six numbers, and an odd count would leave an x without its y.
      if (n.size() < 6 || n.size() % 2 != 0) {
        Fail("poly takes at least three x y pairs");
        return false;
      }
      Polygon polygon;
      for (size_t i = 0; i < n.size(); i += 2) polygon.points.push_back({n[i], n[i + 1]});
      geometry = std::move(polygon);
    } else {
      Fail("unknown primitive '" + kind + "'");
      return false;
    }
    // Zero sizes are refused as well as negative ones; AppendPath scales by an ellipse's radii and
    // cannot work with zero. Polygons have no size field and pass.
    bool positive = std::visit(
        [](const auto& g) {
          using T = std::decay_t<decltype(g)>;
          if constexpr (std::is_same_v<T, Circle>)
            return g.radius > 0;
          else if constexpr (std::is_same_v<T, Ellipse>)
            return g.rx > 0 && g.ry > 0;
          else if constexpr (std::is_same_v<T, Rect>)
            return g.w > 0 && g.h > 0;
          else
            return true;
        },
        geometry);
    if (!positive) Fail(kind + " needs a positive size");
    return positive;
  }

  bool ApplyOption(const std::string& option, ElementRole role, Element& element, bool& mirror) {
    // Splits at the first '='. A bare word gives an empty value, which is what the flags mirror
    // and clip expect.
    size_t eq = option.find('=');
    std::string key = option.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
    // Past this check the key is known to suit the role. The code at the end takes whatever is
    // left as layer, so a new option in kOptions also needs its own branch before that.
    if (kOptions.at(role).count(key) == 0) {
      Fail("option '" + key + "' does not apply here");
      return false;
    }
    // Both limits are inclusive, and the text must be a number in full.
    auto number = [&](double& out, double low, double high) {
      if (ToNumber(value, out) && out >= low && out <= high) return true;
      Fail(key + " needs a number from " + std::to_string(static_cast<int>(low)) + " to " +
           std::to_string(static_cast<int>(high)) + ", got '" + value + "'");
      return false;
    };
    auto colour = [&](std::optional<Rgba>& out) {
      out = ParseColor(value);
      if (!out) Fail("'" + value + "' is no colour (#rrggbb or a palette name)");
      return out.has_value();
    };
    if (key == "mirror" || key == "clip") {
      if (!value.empty()) {
        Fail(key + " takes no value");
        return false;
      }
      (key == "mirror" ? mirror : element.clip) = true;
      return true;
    }
    if (key == "fill") return colour(element.fill);
    if (key == "fill2") return colour(element.fill2);
    if (key == "rot") return number(element.rotation, -360, 360);
    if (key == "width") return number(element.width, 0.5, 64);
    if (key == "star") {
      double star;
      if (!number(star, 1, 3)) return false;
      element.star = static_cast<int>(star);
      return true;
    }
    if (key == "r") {
      Rect* rect = std::get_if<Rect>(&element.geometry);
      if (!rect) {
        Fail("r (corner radius) applies to rect only");
        return false;
      }
      // The limit here does not depend on the rect's own size; AppendPath reduces the radius to
      // fit when drawing.
      return number(rect->radius, 0, LEVEL_PICTURE_SIZE);
    }
    // layer
    if (value != "front" && value != "back") {
      Fail("layer is front or back, got '" + value + "'");
      return false;
    }
    element.front = value == "front";
    return true;
  }

  const std::string& source;
  int line;
  std::vector<std::string>& errors;
};

}  // namespace

std::optional<LevelDefinition> ParseLevelDefinition(std::string_view text, const std::string& source,
                                                    std::vector<std::string>& errors) {
  // The list may already hold problems of other files, so this level is judged by the growth of
  // the list, not by whether it is empty.
  const size_t errorsBefore = errors.size();
  LevelDefinition level;
  level.source = source;
  bool haveHeader = false, haveShape = false;
  int lineNumber = 0;
  size_t start = 0;
  // `<=` together with start = end + 1 ends the loop just after the last line, whether or not it
  // has a line break. For "a\nb", start runs 0, 2, 4 and stops because the size is 3.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so messages give the line an editor
    // shows.
    ++lineNumber;
    LineParser parser(source, lineNumber, errors);
    std::vector<Token> tokens;
    std::string error;
    // The carriage return counts as blank, so files with Windows line ends work. '#' opens a
    // comment only at the start of a line; further on it can begin a colour.
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || raw[first] == '#') continue;
    if (!Tokenize(raw, tokens, error)) {
      parser.Fail(error);
      continue;
    }
    const std::string& keyword = tokens[0].text;
    if (keyword == "level") {
      double id;
      // The order of the tests matters: the token count guards the indexing, and `id` is read only
      // after ToNumber has set it.
      if (haveHeader)
        parser.Fail("a second 'level' line");
      else if (tokens.size() != 3 || !ToNumber(tokens[1].text, id) || id < 1 || id != std::floor(id) ||
               !tokens[2].quoted)
        parser.Fail("expected: level <realID from 1> \"<name>\"");
      else {
        level.realId = static_cast<int>(id);
        level.name = tokens[2].text;
        haveHeader = true;
      }
      continue;
    }
    // Stops here instead of repeating the same complaint for each line that follows.
    if (!haveHeader) {
      parser.Fail("the definition must start with a 'level' line");
      break;
    }
    if (keyword == "body") {
      std::optional<Rgba> body = tokens.size() >= 2 ? ParseColor(tokens[1].text) : std::nullopt;
      std::optional<Rgba> body2 = tokens.size() == 3 ? ParseColor(tokens[2].text) : std::nullopt;
      // A bad second colour is an error, not a silent fall back to one colour. A later valid body
      // line replaces both, clearing body2 if it names just one.
      if (!body || tokens.size() > 3 || (tokens.size() == 3 && !body2)) {
        parser.Fail("expected: body <colour> [<bottom colour>]");
        continue;
      }
      level.body = *body;
      level.body2 = body2;
      continue;
    }
    auto role = kRoles.find(keyword);
    if (role == kRoles.end()) {
      parser.Fail("unknown keyword '" + keyword + "'");
      continue;
    }
    // ParseElement runs for each role; the test after it merely notes that a shape was added.
    if (parser.ParseElement(tokens, role->second, level.elements) && role->second == ElementRole::Shape) {
      haveShape = true;
    }
  }
  // Reported only when nothing else went wrong, because a faulty shape line has already given its
  // own message.
  if (haveHeader && !haveShape && errors.size() == errorsBefore) {
    errors.push_back(source + ": the level has no 'shape' element");
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return level;
}

}  // namespace art
