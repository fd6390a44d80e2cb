/*
 * Keeps a static list of labels and writes the caption of each label's key into its text
 * component. A label joins the list in Awake, shows its caption in Start and leaves in OnDestroy.
 */
#include "game/content/CDynamicText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"

std::vector<engine::Ref<CDynamicText>> CDynamicText::listDynamicText;

void CDynamicText::UpdateAll() {
  // A copy: a refresh may create or destroy labels.
  std::vector<engine::Ref<CDynamicText>> labels = listDynamicText;
  for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
    // A label destroyed by an earlier refresh in this pass leaves an empty Ref in the copy and is
    // skipped.
    if (CDynamicText* label = it->Get()) label->UpdateText();
  }
}

void CDynamicText::Configure(const engine::Properties& properties) { key = properties.String("key", key); }

void CDynamicText::Awake() {
  engine::Ref<CDynamicText> self(this);
  if (std::find(listDynamicText.begin(), listDynamicText.end(), self) == listDynamicText.end()) {
    listDynamicText.push_back(self);
  }
  // A caption that was set beforehand is kept.
  if (!caption) caption = GetComponent<engine::Text>();
}

void CDynamicText::Start() { UpdateText(); }

void CDynamicText::OnDestroy() {
  engine::Ref<CDynamicText> self(this);
  // Empty Refs are swept out together with this label.
  std::erase_if(listDynamicText, [&](const engine::Ref<CDynamicText>& label) { return label == self || !label; });
}

void CDynamicText::UpdateText() {
  if (engine::Text* text = caption.Get()) text->SetText(CLangManager::Instance().GetText(key));
}
