#pragma once
// The game's words as a player reads them: in each language of the text
// table, laid out the way the renderer draws them.
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace testing_support {

// The language columns of the text table, by the names of its header.
std::vector<std::string> LanguageColumns();

// The device speaks `language` (a column name of the text table) while it lives.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(const std::string& language);
  ~DeviceLanguage();
  DeviceLanguage(const DeviceLanguage&) = delete;
  DeviceLanguage& operator=(const DeviceLanguage&) = delete;
};

// Empty when the label's text is drawn whole inside its box, the way the
// renderer lays it out (shrunk to its minimum size and wrapped at word
// breaks as it allows): no line left out, no word broken, nothing past the
// box. Else what does not fit.
std::string WhyNotFitting(const engine::Text& label);

// Where the label's glyphs are drawn, in screen pixels.
engine::Rect DrawnText(const engine::Text& label);

// Every label on display under `root` that does not fit its box, and every
// two labels of one parent whose words run into each other, one line each
// ("path: why").
std::vector<std::string> WordProblems(const engine::GameObject& root);

}  // namespace testing_support
