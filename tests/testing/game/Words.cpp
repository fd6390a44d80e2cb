/*
 * Finds text that a player would see cut off or colliding: visible labels under a root are each
 * checked against their own box, then labels of one parent are checked in pairs against each
 * other. Both checks take the text's size from the same measurement, made with the UI drawer's
 * style, and the box from the label's screen rectangle. The language override sets the language
 * before it resets the text singletons, both when it starts and when it ends.
 */
#include "testing/game/Words.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/ui/TextRenderer.h"
#include "engine/render/ui/UiDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "testing/TestSupport.h"
#include "testing/game/ScreenRect.h"

namespace testing_support {
namespace {

void ReloadTexts() {
  CLangManager::ResetInstance();
  DataManager::ResetInstance();
}

engine::TextLayout LayoutOf(const engine::Text& label) {
  return engine::TextRenderer::Instance().Measure(label.text(), engine::UiDrawer::StyleFor(label));
}

// A label faded to an alpha of 0.01 or less counts as hidden, so it neither needs to fit nor
// collides.
bool OnDisplay(const engine::Text& label) {
  return label.isActiveAndEnabled() && !label.text().empty() && label.DrawnColor().a > 0.01f;
}

// The root's own name is left out: a Title in a Panel under the root gives "Panel/Title".
std::string PathOf(const engine::GameObject& object, const engine::GameObject& root) {
  std::string path = object.name();
  for (const engine::GameObject* up = object.parent(); up && up != &root; up = up->parent())
    path = up->name() + "/" + path;
  return path;
}

// The boxes must share more than half a pixel on both axes. Spans 0 to 10 and 9.6 to 20 only
// touch, while 0 to 10 and 9.4 to 20 overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float TOUCHING = 0.5f;  // glyph boxes that meet do not collide
  return a.x + TOUCHING < b.xMax() && b.x + TOUCHING < a.xMax() && a.y + TOUCHING < b.yMax() &&
         b.y + TOUCHING < a.yMax();
}

}  // namespace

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

std::string WhyNotFitting(const engine::Text& label) {
  const engine::TextLayout layout = LayoutOf(label);
  const engine::Rect box = OnScreen(*label.rectTransform());
  std::ostringstream why;
  if (layout.fontFile.empty()) return "no font draws it";
  if (!layout.complete) why << "cut or a word broken at " << layout.pixelSize << " px;";
  constexpr float SLACK = 1;  // rounding of glyph boxes
  // One pixel over is allowed: in a 100 px box a 101 px line passes and a 102 px line is reported.
  if (layout.width > box.width + SLACK) why << " " << layout.width << " px wide in a " << box.width << " px box;";
  if (layout.height > box.height + SLACK)
    why << " " << layout.lines.size() << " lines take " << layout.height << " px of a " << box.height << " px box;";
  return why.str();
}

engine::Rect DrawnText(const engine::Text& label) {
  const engine::TextLayout layout = LayoutOf(label);
  const engine::Rect box = OnScreen(*label.rectTransform());
  const engine::Vec2 fraction = engine::TextAnchorFraction(label.alignment());
  const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  // The anchor fraction shares out the room left in the box: 60 px of text in a 100 px box at
  // fraction 0.5 starts 20 px in. Text wider than its box gives negative room and sticks out by
  // the same rule.
  return {box.x + (box.width - w) * fraction.x, box.y + (box.height - h) * fraction.y, w, h};
}

std::vector<std::string> WordProblems(const engine::GameObject& root) {
  std::vector<std::string> problems;
  std::vector<const engine::Text*> shown;
  for (const engine::Text* label : root.GetComponentsInChildren<engine::Text>()) {
    if (!OnDisplay(*label)) continue;
    shown.push_back(label);
    if (std::string why = WhyNotFitting(*label); !why.empty())
      problems.push_back(PathOf(*label->gameObject(), root) + " \"" + label->text() + "\": " + why);
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Starting after i visits each pair once and keeps a label from being compared with itself.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i]->gameObject()->parent() != shown[j]->gameObject()->parent()) continue;
      const engine::Rect a = DrawnText(*shown[i]), b = DrawnText(*shown[j]);
      if (!Overlap(a, b)) continue;
      problems.push_back(PathOf(*shown[i]->gameObject(), root) + " \"" + shown[i]->text() + "\" " + Describe(a) +
                         " runs into \"" + shown[j]->text() + "\" " + Describe(b));
    }
  }
  return problems;
}

}  // namespace testing_support
