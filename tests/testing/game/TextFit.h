#pragma once
// Whether a label's text fits its box as drawn, and the device languages
// the text table offers, for fit checks in every language.
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace testing_support {

// Empty when the label's text is drawn whole inside its box the way the
// renderer draws it (wrapped at the box's width, lines below its bottom
// left out), with no word broken across lines; else what does not fit.
std::string WhyNotFitting(const engine::Text& label);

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

}  // namespace testing_support
