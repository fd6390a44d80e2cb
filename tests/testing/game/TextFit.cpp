#include "testing/game/TextFit.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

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
  const engine::TextLayout layout = engine::TextRenderer::Instance().Measure(label.text(), style);
  if (layout.fontFile.empty()) return "nothing is drawn";
  if (layout.complete) return "";
  std::ostringstream why;
  why << "at " << layout.pixelSize << " px in a " << style.wrapWidth << " x " << style.maxHeight
      << " px box a line is left out or a word broken; drawn:";
  for (const std::string& line : layout.lines) why << " [" << line << "]";
  return why.str();
}

std::vector<std::string> LanguageColumns() {
  std::istringstream table(testing_support::ReadFile(testing_support::SourceDir() / "assets/ContentText.tsv"));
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
