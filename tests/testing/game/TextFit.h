#pragma once
// Whether labels fit their boxes as drawn, and the device's language for a
// while: the helpers of the tests that check every text in every language.
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace testing_support {

// Empty when the label's text is drawn whole inside its box the way the
// renderer draws it (shrunk down to its minimum size when it has one,
// wrapped at the box's width, lines below its bottom left out), with no
// word broken across lines; else what does not fit.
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
