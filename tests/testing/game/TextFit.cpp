#include "testing/game/TextFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/render/ui/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "testing/TestSupport.h"

namespace testing_support {

namespace {

void ReloadTexts() {
  CLangManager::ResetInstance();
  DataManager::ResetInstance();
}

}  // namespace

std::string WhyNotFitting(const engine::Text& label) {
  const engine::RectTransform& rect = *label.rectTransform();
  const float scale = std::abs(rect.lossyScale().y);
  engine::TextStyle style;
  style.font = label.font();
  style.pixelSize = static_cast<int>(std::lround(label.fontSize() * scale));
  style.minPixelSize = static_cast<int>(std::lround(label.minFontSize() * scale));
  style.wrapWidth = rect.rect().width * scale;
  style.maxHeight = rect.rect().height * scale;
  style.lineSpacing = label.lineSpacing();
  engine::TextRenderer& renderer = engine::TextRenderer::Instance();
  const engine::TextLayout drawn = renderer.Measure(label.text(), style);
  if (drawn.lines.empty()) return "nothing is drawn";
  if (drawn.complete) return "";
  // Why not, at the size it is drawn at.
  std::ostringstream why;
  style.pixelSize = style.minPixelSize = drawn.pixelSize;
  style.maxHeight = 0;
  const engine::TextLayout whole = renderer.Measure(label.text(), style);
  if (whole.height > rect.rect().height * scale) {
    why << whole.lines.size() << " lines take " << whole.height << " px of a " << rect.rect().height * scale
        << " px box";
  }
  std::istringstream words(label.text());
  engine::TextStyle oneLine = style;
  oneLine.wrapWidth = 0;
  for (std::string word; words >> word;) {
    const engine::TextLayout alone = renderer.Measure(word, oneLine);
    if (alone.width > style.wrapWidth) {
      why << " \"" << word << "\" is " << alone.width << " px wide, the box " << style.wrapWidth;
    }
  }
  return why.str();
}

std::vector<std::string> LanguageColumns() {
  std::istringstream table(ReadFile(SourceDir() / "assets/ContentText.tsv"));
  std::string header;
  std::getline(table, header);
  std::istringstream cells(header);
  std::vector<std::string> columns;
  for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
  if (!columns.empty()) columns.erase(columns.begin());  // the key column
  return columns;
}

DeviceLanguage::DeviceLanguage(const std::string& language) {
  EXPECT_TRUE(engine::Application::SetLanguageOverride(language)) << language;
  ReloadTexts();
}

DeviceLanguage::~DeviceLanguage() {
  engine::Application::SetLanguageOverride("");
  ReloadTexts();
}

}  // namespace testing_support
