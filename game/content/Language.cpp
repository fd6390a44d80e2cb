/*
 * Maps the device's language to a text column. Six languages are matched by name and the default
 * branch takes all others, so Max is never returned.
 */
#include "game/content/Language.h"

Language LanguageForDevice(engine::SystemLanguage device) {
  using engine::SystemLanguage;
  switch (device) {
    case SystemLanguage::Chinese: return Language::China;
    case SystemLanguage::French: return Language::French;
    case SystemLanguage::German: return Language::German;
    case SystemLanguage::Portuguese: return Language::Portuguese;
    case SystemLanguage::Russian: return Language::Russia;
    case SystemLanguage::Spanish: return Language::Spanish;
    default: return Language::US;
  }
}
