/*
 * Draws a label's text at its on-screen size and says in words what spills out of its box, reads
 * the language names from the text table's header, and holds a language override for an object's
 * lifetime. The fit check renders the whole text first, then each word alone at the size that
 * first render settled on. Both ends of the override set the language and then reset the two text
 * singletons.
 */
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

std::string WhyNotFitting(const engine::Text& label) {
  const engine::RectTransform& rect = *label.rectTransform();
  // Font sizes are in the label's own units, so they are scaled to pixels: size 30 under a scale
  // of 0.5 is checked at 15. The absolute value keeps a flipped label's sizes positive.
  const float scale = std::abs(rect.lossyScale().y);
  engine::TextStyle style;
  style.font = label.font();
  style.pixelSize = static_cast<int>(std::lround(label.fontSize() * scale));
  // A label allowed to shrink is drawn at the largest size down to its minimum that fits.
  style.minPixelSize = static_cast<int>(std::lround(label.minFontSize() * scale));
  style.wrapWidth = rect.rect().width * scale;
  style.lineSpacing = label.lineSpacing();
  const float boxHeight = rect.rect().height * scale;
  std::ostringstream why;
  engine::TextBitmap whole = engine::TextRenderer::Instance().Render(label.text(), style);
  if (!whole.texture) return "nothing is drawn";
  if (whole.texture->height() > boxHeight) {
    why << whole.lines << " lines take " << whole.texture->height() << " px of a " << boxHeight << " px box";
  }
  std::istringstream words(label.text());
  // With the wrap width and minimum size cleared, a word's width can be compared with the box's as
  // one unbroken piece.
  engine::TextStyle oneLine = style;
  oneLine.pixelSize = whole.pixelSize;
  oneLine.minPixelSize = 0;
  oneLine.wrapWidth = 0;
  for (std::string word; words >> word;) {
    engine::TextBitmap alone = engine::TextRenderer::Instance().Render(word, oneLine);
    if (alone.texture && alone.texture->width() > style.wrapWidth) {
      why << " \"" << word << "\" is " << alone.texture->width() << " px wide, the box " << style.wrapWidth;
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

namespace {

void ReloadTexts() {
  CLangManager::ResetInstance();
  DataManager::ResetInstance();
}

}  // namespace

DeviceLanguage::DeviceLanguage(const std::string& language) {
  // A constructor cannot return a failure, so a refused language is recorded as a test failure and
  // the test runs on.
  EXPECT_TRUE(engine::Application::SetLanguageOverride(language)) << language;
  ReloadTexts();
}

DeviceLanguage::~DeviceLanguage() {
  engine::Application::SetLanguageOverride("");
  ReloadTexts();
}

}  // namespace testing_support
