#pragma once
// Whether captions fit their boxes as drawn, in each language of the text
// table.
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace testing_support {

// Empty when the label's text is drawn whole inside its box the way the
// renderer draws it (shrunk as far as its smallest size allows, wrapped at
// the box's width, lines below its bottom left out), with no word broken
// across lines; else what does not fit at the size it is drawn at.
std::string WhyNotFitting(const engine::Text& label);

// The language columns of the shipped text table, by the names of its header.
std::vector<std::string> LanguageColumns();

// The device speaks `language` (a column name of the text table) while it
// lives; the texts and the content are read again on both ends.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(const std::string& language);
  ~DeviceLanguage();
  DeviceLanguage(const DeviceLanguage&) = delete;
  DeviceLanguage& operator=(const DeviceLanguage&) = delete;
};

}  // namespace testing_support
